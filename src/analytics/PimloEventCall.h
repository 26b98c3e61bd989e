#pragma once

#include <string>

#include "analytics/SessionDate.h"
#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

// Reports sessions, the first launch, level progress and (in the idle-game mode) playtime to the two
// analytics services. Its counters live in the preference store, apart from the save file.
class PimloEventCall : public platform::Component {
public:
    float timeSinceLastSession = 0;  // minutes between the last session's end and this one's start
    int sessions = 0;
    SessionDate previousDate;
    SessionDate nowDate;
    bool isArcadeIdle = false;

    static constexpr int kMaxSessions = 100;

    static void Fields(platform::FieldList<PimloEventCall>& f);

    static PimloEventCall* Instance();

    void GameLaunched();
    void SessionStarted();
    void SessionPlayed();
    void LevelStarted(int levelID);
    void LevelFailed(int levelID);
    void LevelCompleted(int levelID);
    void LevelReached(std::string LevelID);
    void PlaytimeReached(float Playtime);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void ReadVariables();
    platform::Routine PlaytimeRoutine();

    static platform::Ref<PimloEventCall> instance;
};

// The float text of the game's log lines and event names: up to 7 significant digits ("60", "0.5", "1E-05").
std::string FloatText(float value);
