/*
 * Awake publishes the component through Instance, and Start applies the remote colour to
 * TargetLight.
 */
#include "core/RandomLight.h"

#include "core/RemoteConfigMgr.h"
#include "engine/core/ColorUtility.h"
#include "engine/data/ComponentRegistry.h"

void RandomLight::Awake() {
    instance_ = this;
}

void RandomLight::Start() {
    SetRemoteConfigColor();
}

void RandomLight::SetRemoteConfigColor() {
    std::string value = RemoteConfigMgr::Instance().LightColorStr();
    // Without this an empty text would reach the parser as a lone "#".
    if (value.empty()) return;
    eng::Color color;
    // Parsed into a local, so a bad text cannot half-change the light.
    if (!eng::ColorUtility::TryParseHtmlString("#" + value, color)) return;
    if (eng::Light* light = TargetLight.get()) light->color = color;
}

CARLOT_REGISTER_COMPONENT(RandomLight, .Field("TargetLight", &RandomLight::TargetLight))
