// Login lockout and the SMS code budgets, on both storage engines: what a guesser or a tapping crowd is refused,
// and what stays open to everyone else.
#include "Tests/Server/ServerFixture.h"

#include <string>

namespace Lumora::Testing {
namespace {

using nlohmann::json;

constexpr const char* kPhone = "13700000000";
constexpr const char* kPassword = "devpass1";

json PasswordBody(const std::string& phone, const std::string& password) {
    return {{"phone", phone}, {"password", password}, {"userType", "5"}};
}

std::string Phone(int n) {
    return "1390001" + std::to_string(1000 + n);
}

class AccountLimitsTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _settings.DevAccount = std::string(kPhone) + ":" + kPassword;
        Restart();
    }
    HttpReply Login(const std::string& password, const std::string& phone = kPhone) {
        return Post("/login", PasswordBody(phone, password));
    }
    HttpReply SendCode(const std::string& phone, const std::string& type = "1") {
        return Post("/send_code", json{{"phone", phone}, {"type", type}});
    }
    // Expects a lock that lasts exactly `seconds` from now: refused one second short of it, then open.
    void ExpectLockedFor(std::int64_t seconds, const std::string& wait) {
        HttpReply locked = Login(kPassword);
        EXPECT_EQ(locked.Code(), 429) << locked.Body;
        EXPECT_NE(locked.Msg().find(wait), std::string::npos) << locked.Msg();
        Advance(seconds - 1);
        EXPECT_EQ(Login(kPassword).Code(), 429) << "one second before the end of " << seconds;
        Advance(1);
    }
};

TEST_P(AccountLimitsTest, WrongPasswordsLockThePhoneWithGrowingWaitsUntilASuccess) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login("wrong-pass").Code(), 1002) << i;
    // The right password is refused too while locked: a guesser learns nothing.
    ExpectLockedFor(30, "30秒");
    EXPECT_EQ(Login("wrong-pass").Code(), 1002);
    ExpectLockedFor(60, "60秒");
    EXPECT_EQ(Login("wrong-pass").Code(), 1002);
    ExpectLockedFor(120, "2分钟");
    ASSERT_EQ(Login(kPassword).Code(), 200);
    // A success starts the count afresh.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Login("wrong-pass").Code(), 1002) << i;
    EXPECT_EQ(Login(kPassword).Code(), 200);
    // Another phone was never locked.
    EXPECT_EQ(Login("wrong-pass", Phone(1)).Code(), 1002);
}

TEST_P(AccountLimitsTest, APasswordResetEndsTheLock) {
    for (int i = 0; i < 6; ++i) Login("wrong-pass");
    EXPECT_EQ(Login(kPassword).Code(), 429);
    std::string code = RequestCode(kPhone, "2");
    ASSERT_EQ(
        Post("/forget_password", json{{"phone", kPhone}, {"code", code}, {"password", "newpass1"}, {"userType", "5"}})
            .Code(),
        200);
    EXPECT_EQ(Login("newpass1").Code(), 200);
}

TEST_P(AccountLimitsTest, OneAddressTryingManyPhonesIsLockedButItsSuccessesCountNothing) {
    for (int i = 0; i < 25; ++i) ASSERT_EQ(Login(kPassword).Code(), 200) << i;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Login("wrong-pass", Phone(i)).Code(), 1002) << i;
    HttpReply locked = Login(kPassword);
    EXPECT_EQ(locked.Code(), 429) << locked.Body;
    Advance(30);
    EXPECT_EQ(Login(kPassword).Code(), 200);
}

TEST_P(AccountLimitsTest, RefusedCodeRequestsSpendNoBudget) {
    ASSERT_EQ(SendCode(Phone(0)).Code(), 200);
    // Impatient taps on the same phone are refused and cost the address nothing.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(SendCode(Phone(0)).Code(), 429) << i;
    for (int i = 1; i < 20; ++i) EXPECT_EQ(SendCode(Phone(i)).Code(), 200) << i;
    EXPECT_EQ(_sms->Lines(), 20);
    HttpReply over = SendCode(Phone(20));
    EXPECT_EQ(over.Code(), 429);
    EXPECT_EQ(over.Msg(), "获取验证码次数过多，请稍后再试");
}

TEST_P(AccountLimitsTest, OnePhoneGetsAtMostTenCodesADay) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(SendCode(Phone(0)).Code(), 200) << i;
        Advance(61);
    }
    HttpReply capped = SendCode(Phone(0));
    EXPECT_EQ(capped.Code(), 429);
    EXPECT_EQ(capped.Msg(), "今日获取验证码次数已达上限，请明天再试");
    EXPECT_EQ(SendCode(Phone(1)).Code(), 200);
    Advance(24 * 3600);
    EXPECT_EQ(SendCode(Phone(0)).Code(), 200);
    EXPECT_EQ(_sms->Lines(), 12);
}

TEST_P(AccountLimitsTest, LookupsOfUnknownPhonesAreBoundedPerAddress) {
    const json reset = {{"phone", Phone(99)}, {"code", "123456"}, {"password", "abcdef1"}, {"userType", "5"}};
    for (int i = 0; i < 19; ++i) {
        HttpReply missing = SendCode(Phone(i), "2");
        EXPECT_EQ(missing.Code(), 1003) << i;
        EXPECT_EQ(missing.Msg(), "该手机号尚未注册，请先使用验证码登录");
    }
    EXPECT_EQ(Post("/forget_password", reset).Code(), 1003);
    EXPECT_EQ(SendCode(Phone(50), "2").Code(), 429);
    EXPECT_EQ(Post("/forget_password", reset).Code(), 429);
    // Codes to real phones are a budget of their own.
    EXPECT_EQ(SendCode(Phone(51), "1").Code(), 200);
    Advance(3600);
    EXPECT_EQ(SendCode(Phone(50), "2").Code(), 1003);
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountLimitsTest, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);

}  // namespace
}  // namespace Lumora::Testing
