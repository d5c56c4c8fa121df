/*
 * Two components that act once in Awake: one requests 70 frames per second, the other keeps its
 * object across scene loads.
 */
#include "core/MainPlayInit.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

void MainPlayInit::Awake() { eng::Application::SetTargetFrameRate(70); }

void DontDestroyOnLoadHelper::Awake() { eng::DontDestroyOnLoad(gameObject()); }

CARLOT_REGISTER_COMPONENT(MainPlayInit)
CARLOT_REGISTER_COMPONENT(DontDestroyOnLoadHelper)
