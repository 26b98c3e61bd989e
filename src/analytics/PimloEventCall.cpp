/*
 * Sends launch, session, level and playtime events to two analytics services and keeps the
 * counters behind them in the preference store. Start loads the previous count and date, reports
 * the launch and the new session, then starts the playtime loop if isArcadeIdle is set. The quit
 * handler stores the date from which the next start works out the time away, so the two ends of a
 * session depend on each other through the store. Level calls come from outside at any time and
 * leave the session counters alone.
 */
#include "analytics/PimloEventCall.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/analytics/AnalyticsLog.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

using platform::Log;
using platform::Preferences;
using platform::ProgressionStatus;
using platform::PublisherAnalytics;
using platform::SecondAnalytics;

namespace {

constexpr char kFirstLaunch[] = "first_launch";
constexpr char kSessionStarted[] = "SessionStarted";
constexpr char kLastSessionDate[] = "lastSessionDate";
constexpr char kTotalPlaytime[] = "totalPlaytime";

// Counters need the preference store; without one (a tool run) they read as absent and are not kept.
Preferences* Store() {
    return Preferences::HasCurrent() ? &Preferences::Current() : nullptr;
}

// Level ids count from zero while the reported names count from one: id 0 becomes "Level 1".
std::string LevelName(int levelID) {
    return "Level " + std::to_string(levelID + 1);
}

}  // namespace

std::string FloatText(float value) {
    char text[32];
    // The widened float carries digits that mean nothing, and seven significant ones drop them:
    // 0.1f, as a double about 0.10000000149, prints as "0.1". The longest results, such as
    // "-1.234567e-38", fit the buffer easily.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    std::string result = text;
    // "1e-05" is written "1E-05", as the platform's float text has it.
    if (const size_t e = result.find('e'); e != std::string::npos)
        result[e] = 'E';
    // Negative zero prints with its sign; a small negative number keeps its digits and does not
    // come here.
    if (result == "-0")
        result = "0";
    return result;
}

platform::Ref<PimloEventCall> PimloEventCall::instance;

void PimloEventCall::Fields(platform::FieldList<PimloEventCall>& f) {
    f.Add("isArcadeIdle", &PimloEventCall::isArcadeIdle);
    f.Method("LevelStarted", &PimloEventCall::LevelStarted);
    f.Method("LevelFailed", &PimloEventCall::LevelFailed);
    f.Method("LevelCompleted", &PimloEventCall::LevelCompleted);
    f.Method("LevelReached", &PimloEventCall::LevelReached);
}

// Searches the scene while the cached reference is empty and keeps what it finds. The result is
// null when no engine runs or the scene has no such component, so callers have to check it.
PimloEventCall* PimloEventCall::Instance() {
    if (!instance && platform::Engine::HasCurrent()) {
        instance = platform::Engine::Current().GetScene().FindObjectOfType<PimloEventCall>();
    }
    return instance.Get();
}

void PimloEventCall::Awake() {
    std::vector<PimloEventCall*> all;
    GetScene().FindObjectsOfType(all);
    // The object that runs this check is the one destroyed, not the other one it found.
    if (all.size() > 1)
        GetScene().Destroy(GetSceneObject());
    GetScene().DontDestroyOnLoad(GetSceneObject());
}

// ReadVariables must come first: SessionStarted adds one to the count it loads and reports the
// time away it works out. With the order reversed, the session would be reported as number 1
// whatever the store holds. The second service is initialized before the playtime loop, which
// reports to it.
void PimloEventCall::Start() {
    ReadVariables();
    GameLaunched();
    SessionStarted();
    SecondAnalytics::Initialize();
    if (isArcadeIdle)
        StartRoutine(PlaytimeRoutine());
}

// A count of zero means no earlier session, so the time away keeps its initial 0 and the stored
// date is not looked at. Otherwise the gap is turned into minutes: 90 seconds give 1.5.
void PimloEventCall::ReadVariables() {
    nowDate = SessionDate::Now();
    Preferences* store = Store();
    sessions = store ? store->GetInt(kSessionStarted, 0) : 0;
    if (sessions <= 0)
        return;
    // A count without a readable date (a store written by hand, a lost key) counts as no time passed.
    const auto stored = store->HasKey(kLastSessionDate)
                            ? SessionDate::FromText(store->GetString(kLastSessionDate))
                            : std::nullopt;
    if (!stored) {
        timeSinceLastSession = 0;
        return;
    }
    previousDate = *stored;
    // A clock set back since the last session makes no negative time away.
    timeSinceLastSession =
        static_cast<float>(std::max(0.0, SessionDate::SecondsBetween(previousDate, nowDate) / 60.0));
}

// The stored flag limits the event to one per preference store. Without a store there is nothing
// to remember it by, and each call sends the event.
void PimloEventCall::GameLaunched() {
    Preferences* store = Store();
    if (store && store->GetInt(kFirstLaunch, 0) != 0)
        return;
    PublisherAnalytics::Instance().NewDesignEvent("GameLaunched", 0);
    if (store)
        store->SetInt(kFirstLaunch, 1);
}

// Counts and reports up to kMaxSessions. With 4 stored, this run is reported as
// "Session:5:Started" and 5 is stored; with 100 stored, nothing is sent and the count stays at
// 100.
void PimloEventCall::SessionStarted() {
    if (sessions >= kMaxSessions)
        return;
    sessions = sessions + 1;
    PublisherAnalytics::Instance().NewDesignEvent("Session:" + std::to_string(sessions) + ":Started",
                                                  timeSinceLastSession);
    Log("Sessions are: " + std::to_string(sessions) +
        " and time since last session is: " + FloatText(timeSinceLastSession));
    if (Preferences* store = Store())
        store->SetInt(kSessionStarted, sessions);
    Log("sessions: " + std::to_string(sessions));
}

// Uses the number SessionStarted has already raised, so the Started and Played events of one run
// match. This event has no cap: past the limit it goes on reporting under session 100.
void PimloEventCall::SessionPlayed() {
    const auto played = static_cast<float>(GetScene().GetClock().RealtimeSinceStartup());
    PublisherAnalytics::Instance().NewDesignEvent("Session:" + std::to_string(sessions) + ":Played", played);
    Log("Session Time: " + FloatText(played));
}

void PimloEventCall::LevelStarted(int levelID) {
    PublisherAnalytics::Instance().NewProgressionEvent(ProgressionStatus::Start, LevelName(levelID), 0);
    Log("Level started: " + std::to_string(levelID + 1));
}

void PimloEventCall::LevelFailed(int levelID) {
    PublisherAnalytics::Instance().NewProgressionEvent(ProgressionStatus::Fail, LevelName(levelID), 0);
    Log("Level Failed: " + std::to_string(levelID + 1));
}

void PimloEventCall::LevelCompleted(int levelID) {
    PublisherAnalytics::Instance().NewProgressionEvent(ProgressionStatus::Complete, LevelName(levelID), 0);
    Log("Level Completed: " + std::to_string(levelID + 1));
}

// The id is text and is sent as given, without the shift by one that the numeric level events
// apply.
void PimloEventCall::LevelReached(std::string LevelID) {
    if (!isArcadeIdle)
        return;
    SecondAnalytics::DesignEvent("LevelReached:" + LevelID);
    Log("Level Reached: " + LevelID);
}

void PimloEventCall::PlaytimeReached(float Playtime) {
    if (!isArcadeIdle)
        return;
    SecondAnalytics::DesignEvent("PlaytimeReached:" + FloatText(Playtime));
    Log("Playtime Reached: " + FloatText(Playtime) + " seconds");
}

// Adds up playtime over all sessions, starting from the stored total. It adds the time measured
// between wake-ups, not a flat 60: a stored 120 and a wake-up after 60.5 seconds give 180.5.
platform::Routine PimloEventCall::PlaytimeRoutine() {
    Preferences* store = Store();
    float total = store ? store->GetFloat(kTotalPlaytime, 0.0f) : 0.0f;
    // Kept as a double so that the difference of two large clock readings stays exact; the small
    // difference is narrowed to float afterwards.
    double then = GetScene().GetClock().UnscaledTime();
    for (;;) {
        co_await platform::WaitForSecondsRealtime(60.0f);
        const double now = GetScene().GetClock().UnscaledTime();
        total = total + static_cast<float>(now - then);
        then = now;
        // Looked up again after each wait, since the store found before the suspension may be gone
        // by now.
        if (Preferences* current = Store())
            current->SetFloat(kTotalPlaytime, total);
        PlaytimeReached(total);
    }
}

void PimloEventCall::OnApplicationQuit() {
    // ReadVariables measures the next session's time away from this date.
    nowDate = SessionDate::Now();
    if (Preferences* store = Store())
        store->SetString(kLastSessionDate, nowDate.ToText());
    SessionPlayed();
    // The process ends soon after the quit notice; the counters must be on disk by then.
    if (Preferences* store = Store())
        store->Flush();
}

void PimloEventCall::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the instance still in use.
    if (instance.Get() == this)
        instance = nullptr;
}
