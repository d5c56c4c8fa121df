#pragma once
// The state of a road run and the kind of run, shared by the level controllers of every mode.
enum class GameState { WaitingToStart = 0, Playing = 1, Finished = 2 };

enum class PlayMode { Normal = 0, BaseLv = 1 };
