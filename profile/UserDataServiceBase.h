#pragma once
// A long-lived service that owns one profile record: loads it at start, tracks changes and writes
// it back (explicit saves, a periodic save every saveInterval seconds unless play is running, and
// whenever the application goes to the background).
//
// A stored value that cannot be read (bad JSON, or no text at all) is never thrown away: before a
// new record takes its place it is copied as it is to USER_DATA_PREF_UNREADABLE (flushed), and the
// original key itself is only rewritten by the next save.
#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

template <class TService, class TData>
class UserDataServiceBase : public SingletonMono<TService> {
public:
    static inline const std::string USER_DATA_PREF = "USER_DATA_PREF";
    static inline const std::string USER_DATA_PREF_UNREADABLE = "USER_DATA_PREF_UNREADABLE";

    // Declared for subclasses and screens; nothing raises it.
    Event<> OnUserDataChanged;

    int currentQuality = 0;
    float timeShowFullAds = 0;

    TData* UserData() const { return userData.get(); }
    bool IsInited() const { return isInited; }
    bool IsNewUser() const { return isNewUser; }
    void SetDirty() { isDirty = true; }

    virtual bool GamePlayIsPlaying() const { return false; }

    void OnApplicationPause(bool paused) override {
        if (paused) Save(true);
    }

    void Update() override {
        timer += Time::deltaTime();
        if (timer > saveInterval) {
            if (!GamePlayIsPlaying()) Save(false);
            totalTime += timer;
            timer = 0;
        }
    }

    virtual void CreateNewUserData() {
        userData = std::make_unique<TData>();
        isNewUser = true;
    }

    // Loads or creates the record, then finishes at the end of the frame.
    virtual Coroutine Init() {
        LoadUserData();
        co_await EndOfFrame();
        Debug::Log("-----> Init! " + userData->template ToJSonString<TData>());
        isInited = true;
    }

    virtual void Save(bool force) {
        if (!userData || (!isDirty && !force)) return;
        isDirty = false;
        userData->template SaveData<TData>(USER_DATA_PREF);
        Debug::Log("-----> save! " + userData->template ToJSonString<TData>());
    }

protected:
    // The synchronous half of Init: read the stored record, or keep an unreadable text aside and
    // start a new one.
    void LoadUserData() {
        std::string error;
        userData = TData::template LoadData<TData>(USER_DATA_PREF, &error);
        if (const PrefValue* stored = PlayerPrefs::GetValue(USER_DATA_PREF); !userData && stored) {
            // Kept as it is, type and all: whatever wrote it may be able to read it back.
            PlayerPrefs::SetValue(USER_DATA_PREF_UNREADABLE, PrefValue(*stored));
            PlayerPrefs::Save();
            Debug::LogError("[Profile] stored profile cannot be read (" + error +
                            "); a new profile starts and the old value is kept under " + USER_DATA_PREF_UNREADABLE);
        }
        if (!userData) CreateNewUserData();
    }

    std::unique_ptr<TData> userData;
    bool isInited = false;
    bool isDirty = false;
    float timer = 0;
    float saveInterval = 5;
    float totalTime = 0;
    bool isNewUser = false;
};
