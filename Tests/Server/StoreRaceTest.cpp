// Updates that race: many threads over two stores on one database (the way several server processes share one
// PostgreSQL), released together round after round. Whatever the interleaving, a limit grants exactly its count.
#include "Server/Store/PostgresStore.h"
#include "Server/Store/SqliteStore.h"
#include "Tests/Server/ServerFixture.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Lumora::Testing {
namespace {

using Server::IStore;

constexpr std::int64_t kStart = 1'700'000'000;
constexpr int kThreads = 8;
constexpr int kRounds = 50;
constexpr int kConnections = 4;

class StoreRaceTest : public ::testing::TestWithParam<StoreEngine> {
protected:
    void SetUp() override {
        std::string error;
        if (GetParam() == StoreEngine::Sqlite) {
            // One store per SQLite file (it is locked): its threads race over its connections.
            _owned.push_back(Server::SqliteStore::Open((_dir.Path() / "race.db").string(), kConnections, error));
            ASSERT_TRUE(_owned.back()) << error;
            _stores = {_owned[0].get(), _owned[0].get()};
            return;
        }
        std::string conninfo;
        FreshPostgresDatabase(conninfo);
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i = 0; i < 2; ++i) {
            _owned.push_back(Server::PostgresStore::Open(conninfo, kConnections, error));
            ASSERT_TRUE(_owned.back()) << error;
        }
        _stores = {_owned[0].get(), _owned[1].get()};
    }

    // Runs `attempt(store, round, thread)` on kThreads threads (half on each store) for kRounds rounds, every round
    // released at once; `check(round, granted)` then sees how many attempts of the round returned true.
    void Race(const std::function<void(int)>& prepare, const std::function<bool(IStore&, int, int)>& attempt,
              const std::function<void(int, int)>& check) {
        for (int round = 0; round < kRounds; ++round) {
            prepare(round);
            std::barrier start(kThreads);
            std::vector<char> granted(kThreads, 0);
            std::vector<std::string> failures(kThreads);
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back([&, t] {
                    IStore& store = *_stores[static_cast<size_t>(t % 2)];
                    start.arrive_and_wait();
                    try {
                        granted[static_cast<size_t>(t)] = attempt(store, round, t) ? 1 : 0;
                    } catch (const Server::StoreError& e) {
                        failures[static_cast<size_t>(t)] = e.what();
                    }
                });
            }
            for (std::thread& thread : threads) thread.join();
            for (const std::string& failure : failures) ASSERT_EQ(failure, "") << "round " << round;
            int count = 0;
            for (char g : granted) count += g;
            check(round, count);
        }
    }

    static std::string Phone(int thread) { return "139" + std::to_string(10'000'000 + thread); }
    static std::string Address(int thread) { return "10.1.0." + std::to_string(thread); }

    TempDir _dir;
    std::vector<std::unique_ptr<IStore>> _owned;
    std::vector<IStore*> _stores;
};

TEST_P(StoreRaceTest, SendsRacingForALimitGetExactlyItsRoom) {
    Server::SmsLimits limits;
    limits.BudgetPerWindow = 3;
    struct Case {
        const char* Name;
        bool OnePhone;
        bool OneAddress;
        int Granted;
    };
    // One phone: its interval lets one send through; one address: its hourly budget lets three.
    const Case cases[] = {{"one phone, many addresses", true, false, 1},
                          {"many phones, one address", false, true, 3},
                          {"one phone, one address", true, true, 1}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& tested = cases[c];
        SCOPED_TRACE(tested.Name);
        // Every round a day later on the same phones and addresses: the rows of the round before have had their
        // day and are cleaned up while this round races for them.
        auto now = [&](int round) {
            return kStart + (static_cast<std::int64_t>(c) * kRounds + round) * (24 * 3600 + 1);
        };
        Race([](int) {},
             [&](IStore& store, int round, int t) {
                 return store
                            .ReserveSmsSend(Phone(tested.OnePhone ? 0 : t), Address(tested.OneAddress ? 0 : t),
                                            now(round), limits)
                            .Result == Server::SendReservation::Reserved;
             },
             [&](int round, int granted) { EXPECT_EQ(granted, tested.Granted) << "round " << round; });
    }
}

TEST_P(StoreRaceTest, WrongCodesAtOnceEndTheCodeAtExactlyFive) {
    constexpr int kMaxAttempts = 5;
    const std::string phone = "13900000001";
    auto now = [](int round) { return kStart + round * 1000; };
    Race([&](int round) { _stores[0]->PutSmsCode(phone, "login", "right", now(round), now(round) + 300); },
         [&](IStore& store, int round, int t) {
             return store.ConsumeSmsCode(phone, "login", "wrong-" + std::to_string(t), now(round), kMaxAttempts) ==
                    Server::CodeCheck::Wrong;
         },
         [&](int round, int granted) {
             EXPECT_EQ(granted, kMaxAttempts) << "round " << round;
             // The right code comes too late: the code is used up.
             EXPECT_EQ(_stores[1]->ConsumeSmsCode(phone, "login", "right", now(round), kMaxAttempts),
                       Server::CodeCheck::Exhausted)
                 << "round " << round;
         });
}

TEST_P(StoreRaceTest, PasswordAttemptsAtTheLockoutEdgeLockAtItsCount) {
    Server::LoginLimits limits;
    limits.PhoneFailures = 5;
    limits.AddressFailures = 6;
    struct Case {
        const char* Name;
        bool OnePhone;
        int Allowed;
    };
    const Case cases[] = {{"one phone from many addresses", true, 5}, {"many phones from one address", false, 6}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& tested = cases[c];
        SCOPED_TRACE(tested.Name);
        // Rounds more than an hour apart on the same phones and addresses: the counts of the round before are
        // forgotten and cleaned up while this round races for them.
        auto now = [&](int round) {
            return kStart + (static_cast<std::int64_t>(c) * kRounds + round) * (limits.ForgetSeconds + 1);
        };
        Race([](int) {},
             [&](IStore& store, int round, int t) {
                 return store
                     .BeginLogin(Phone(tested.OnePhone ? 0 : t), Address(tested.OnePhone ? t : 0), now(round), limits)
                     .Allowed;
             },
             [&](int round, int allowed) { EXPECT_EQ(allowed, tested.Allowed) << "round " << round; });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreRaceTest, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);

}  // namespace
}  // namespace Lumora::Testing
