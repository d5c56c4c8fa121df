#pragma once
// One row of the ranking list: rank or medal, avatar, nickname, country and the tab's value
// (level or distance) of one fetched row. The player's own row shows the locally saved nickname.
#include "core/UIScrollComponent.h"

enum class RankType { Distance = 0, Level = 1 };

class RankItem : public UIScrollComponent {
public:
    // What every row shows (set by the panel when it starts a fetch).
    static ::RankType RankType;

    bool IsPlayerSelf = false;
    bool SetedPlayerNickName = false;

    void Load(eng::RectTransform* Content) override;
    void RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) override;
    void RefleshSelf() override;
    void Update() override;
};
