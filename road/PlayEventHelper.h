#pragma once
// The scene's registry of input pieces that objects made later look up: the park camera's pan.
class CameraDrag;

class PlayEventHelper {
public:
    // PENDING: the scene's registry of the start gauge and the park pan; none until it exists
    static PlayEventHelper* Instance();
    // PENDING: the scene's park camera pan
    CameraDrag* GetCameraDrag();
};
