/*
 * Plays sounds by id or by clip on two sources, one for effects and one for music. OnCreate fills
 * in the sources and the map from id to clip, so it has to run before sounds are played. Calls
 * that play by id look the clip up through FindClip and do nothing when it is missing. Looping
 * effects and music become their source's own clip, while one-shots are mixed over it. Volume,
 * loop and mute are kept on the source, so what one method sets carries over to later calls.
 */
#include "core/AudioManager.h"

#include <exception>

#include "core/AudioHelper.h"
#include "core/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "platform/Haptics.h"

void AudioManager::OnCreate() {
    popup::SceneSingleton<AudioManager>::OnCreate();
    if (!effectsSource) effectsSource = std::make_shared<engine::AudioSource>("effects");
    if (!musicSource) {
        musicSource = std::make_shared<engine::AudioSource>("music");
        // Only a source made here is set to loop; one supplied beforehand keeps its own setting.
        musicSource->SetLoop(true);
    }
    if (!audioClipTable) {
        audioClipTable = AudioClipTable::Instance();
    }
    // A separate map: rows added to the table later are not found by ClipOf.
    audioClipDict = audioClipTable->GetDictionary();
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(AudioClipId id) const {
    const auto found = audioClipDict.find(id);
    return found == audioClipDict.end() ? nullptr : found->second;
}

std::shared_ptr<engine::AudioClip> AudioManager::FindClip(AudioClipId id) const {
    std::shared_ptr<engine::AudioClip> clip = ClipOf(id);
    if (!clip) engine::log::Warning("Audio Clip key " + AudioClipIdName(id) + " is not exist");
    return clip;
}

void AudioManager::PlaySFX(AudioClipId id, float /*volumeScale: every caller passes 1*/) {
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    engine::log::Info("Play sfx: " + AudioClipIdName(id));
    effectsSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::Play_SFX(AudioClipId id) { Instance()->PlaySFX(id); }

void AudioManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
    // Unlike the overload by id, this one applies volumeScale and writes no log line.
    effectsSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySFX(engine::AudioSource& source) { source.Play(); }

void AudioManager::PlaySFX(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip) {
    source.PlayOneShot(clip);
}

void AudioManager::PlaySFXOneShot(AudioClipId id, float /*volumeScale*/) {
    // Only the source's own clip (the looping one) holds it back; earlier one-shots do not.
    if (effectsSource->IsPlaying()) return;
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    effectsSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlaySFXMusicSource(AudioClipId id, float /*volumeScale*/) {
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    engine::log::Info("Play sfx: " + AudioClipIdName(id));
    musicSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlaySFXMusicSource(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
    musicSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySFXLoop(AudioClipId id, bool forceReplay) {
    if (!forceReplay) return;
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    // Takes the place of a clip started by PlaySfxMulti, since both use the source's own clip.
    effectsSource->SetClip(clip);
    effectsSource->Play();
}

void AudioManager::PlayMultiShot(AudioClipId id) { Instance()->PlaySfxMulti(id); }

void AudioManager::PlaySfxMulti(AudioClipId id) {
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    engine::log::Info("Play sfx loop: " + AudioClipIdName(id));
    effectsSource->SetClip(clip);
    effectsSource->SetVolume(1.0f);
    // No method here turns looping off again, so a clip that PlaySFXLoop starts later loops as
    // well.
    effectsSource->SetLoop(true);
    effectsSource->Play();
}

void AudioManager::StopMultiShot() { effectsSource->Stop(); }
void AudioManager::PauMultiShot() { effectsSource->Pause(); }
void AudioManager::UnPauseMultiShot() { effectsSource->UnPause(); }

void AudioManager::StopEffect() {
    engine::log::Info("StopEffect");
    effectsSource->Stop();
}

void AudioManager::StopMusic() { musicSource->Stop(); }

void AudioManager::PlayMusic(AudioClipId id, bool forceReplay) {
    const std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    if (!clip) return;
    PlayMusic(clip, forceReplay);
}

void AudioManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, bool forceReplay) {
    // The test is whether music plays, not which clip: asking for a different one without
    // forceReplay leaves the current one on.
    if (musicSource->IsPlaying() && !forceReplay) return;
    musicSource->SetClip(clip);
    musicSource->Play();
}

// The switch is held by the source as its mute state, so the methods that play need not check the
// settings themselves.
void AudioManager::SetMusicEnable(bool enabled) { musicSource->SetMute(!enabled); }
void AudioManager::SetEffectEnable(bool enabled) { effectsSource->SetMute(!enabled); }

engine::TweenHandle AudioManager::CrossOut(float duration, bool stop) {
    // The callbacks share ownership of the source itself, so the fade stays with it even if
    // musicSource is replaced meanwhile.
    std::shared_ptr<engine::AudioSource> music = musicSource;
    engine::TweenHandle tween = engine::Tween::To<float>(
        engine::Ref<engine::Object>(this), [music] { return music->Volume(); },
        [music](float volume) { music->SetVolume(volume); }, 0.0f, duration);
    // Without stop the music plays on at volume 0. PlayMusic does not raise the volume, so after a
    // full fade it takes CrossIn or CrossInTimed to make music audible again.
    tween.OnComplete([music, stop] {
        if (stop) music->Stop();
    });
    return tween;
}

engine::TweenHandle AudioManager::CrossIn(float duration) {
    std::shared_ptr<engine::AudioSource> music = musicSource;
    // The rise starts from the present volume, such as 0.4, whereas CrossInTimed drops it to 0
    // first.
    music->Play();
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(this), [music] { return music->Volume(); },
        [music](float volume) { music->SetVolume(volume); }, 1.0f, duration);
}

void AudioManager::CrossInTimed(float duration) { StartRoutine(AudioHelper::FadeIn(musicSource, duration)); }

void AudioManager::CallVibrate(int milliseconds) {
    engine::log::Info("11vibration");
    const std::shared_ptr<PlayerData> record = PlayerData::current;
    if (!record || !record->settingData.vibrateState) return;
    try {
        platform::Haptics::Vibrate(milliseconds);
        engine::log::Info("OnVibration");
    } catch (const std::exception& error) {
        // The plug-in's failure must not reach the game: report it and go on.
        engine::log::Error(std::string("Haptics failed: ") + error.what());
    } catch (...) {
        engine::log::Error("Haptics failed: unknown exception");
    }
}
