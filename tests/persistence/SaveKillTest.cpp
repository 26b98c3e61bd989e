#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "persistence/SaveText.h"
#include "support/persistence/SaveFixture.h"

using namespace savetest;

namespace {

constexpr int kEntities = 200;

std::string EntityId(int index) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", index);
    return id;
}

// The stored save's state: every counter holds the same level in a state the child wrote, so a mixed or
// partial text shows up as a failure. Returns -1 when nothing is stored yet.
int StoredLevel(const std::string& text) {
    if (text.empty())
        return -1;
    SaveData data;
    ReadSaveText(text, data);
    EXPECT_EQ(data.entities.size(), static_cast<size_t>(kEntities));
    int level = (*data.entities.Find(EntityId(0)))->GetValue<int>("c_level", -2);
    for (const auto& [id, record] : data.entities) {
        EXPECT_EQ(record->GetValue<int>("c_level", -2), level) << id;
        EXPECT_EQ(record->GetValue<float>("c_amount"), level * 0.5f) << id;
    }
    return level;
}

class SaveKill : public SaveFixture {
protected:
    // The child: continues from the stored save and saves a new level for every counter as fast as the
    // periodic check allows, until it is killed.
    [[noreturn]] void SaveForever() {
        try {
            std::vector<EntityPlan> plans;
            for (int i = 0; i < kEntities; ++i)
                plans.push_back({EntityId(i)});
            Launch(SaveLocation::DataFile, plans);
            engine->Step();
            for (int level = counters[0]->level + 1;; ++level) {
                for (CounterController* counter : counters)
                    counter->Change(level);
                RunPastCheck();
            }
        } catch (...) {
        }
        _exit(2);
    }
};

}  // namespace

TEST_F(SaveKill, AKilledSaveLeavesTheOldOrTheNewCompleteText) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> lifetimeMicroseconds(5'000, 150'000);
    int lastLevel = -1;
    for (int round = 0; round < 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever();
        usleep(lifetimeMicroseconds(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";

        int level = StoredLevel(folder.Read("save_data.json"));
        EXPECT_GE(level, lastLevel) << "after kill " << round;
        lastLevel = level;
    }
    EXPECT_GT(lastLevel, 0);
}
