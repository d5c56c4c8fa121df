#pragma once
// The store's in-app review: asks for the review flow, launches it, and marks the player as having
// rated ("Rated") when the launch ends without an error. A scene component of the first scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ReviewOperation;

class GoogleRate : public eng::Behaviour {
public:
    static GoogleRate* Instance();

    // Starts the review routine on this object.
    void OpenReview();

    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine Review();
    std::shared_ptr<ReviewOperation> request_;
    std::shared_ptr<ReviewOperation> launch_;
};
