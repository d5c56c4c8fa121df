#pragma once
// The Pass scene's camera rig.
class CameraDrag;

class PMCamera {
public:
    // PENDING: the Pass scene's camera rig; none until the Pass scene exists
    static PMCamera* Instance();
    // The park pan of the Pass scene's camera.
    CameraDrag* DragInfo = nullptr;
};
