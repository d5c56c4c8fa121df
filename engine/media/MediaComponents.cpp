// The media components as templates name them.
#include "engine/data/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TextMesh.h"
#include "engine/media/VideoPlayer.h"

namespace eng {

CARLOT_REGISTRATION {
    ComponentRegistry::Type<MeshRenderer>("MeshRenderer")
        .Field("enabled", &MeshRenderer::enabled, &MeshRenderer::SetEnabled)
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .Field("primitive", &MeshRenderer::primitive)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material);
    ComponentRegistry::Type<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    ComponentRegistry::Type<VideoPlayer>("VideoPlayer")
        .Field("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .Field("isLooping", &VideoPlayer::isLooping, &VideoPlayer::SetLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake, &VideoPlayer::SetPlayOnAwake)
        .Field("targetTexture", &VideoPlayer::targetTexture, &VideoPlayer::SetTargetTexture);
    ComponentRegistry::Type<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment);
    ComponentRegistry::Type<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
        .Field("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::SetStartLifetime)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime, &ParticleSystem::SetUseUnscaledTime)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled, &ParticleSystem::SetEmissionEnabled);
    ComponentRegistry::Type<AudioSource>("AudioSource")
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Field("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Field("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
}

}  // namespace eng
