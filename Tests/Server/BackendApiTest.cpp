// The JSON API through HTTP on loopback, on both storage engines.
#include "Engine/Core/Log.h"
#include "Server/Security/Secrets.h"
#include "Tests/Server/ServerFixture.h"
#include "Tests/Support/LogCapture.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Lumora::Testing {
namespace {

using nlohmann::json;

// In seconds, the unit that Advance takes.
constexpr std::int64_t kDay = 24 * 3600;

// Collects the field names as a set, so that comparing with == catches a missing field as well as
// an extra one, whatever their order.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
    return keys;
}

// deviceType travels as a string that itself contains JSON, not as a nested object.
json CodeLoginBody(const std::string& phone, const std::string& code) {
    return {{"phone", phone}, {"code", code}, {"userType", "5"}, {"deviceType", R"({"os":"test"})"}};
}

json PasswordBody(const std::string& phone, const std::string& password) {
    return {{"phone", phone}, {"password", password}, {"userType", "5"}};
}

// Changes only the first digit, so the result keeps its length and stays numeric: "123456" becomes
// "223456" and "912345" becomes "012345". It thus passes the format check and fails only on
// comparison with the sent code. The code must not be empty.
std::string OtherCode(const std::string& code) {
    std::string wrong = code;
    wrong[0] = wrong[0] == '9' ? '0' : static_cast<char>(wrong[0] + 1);
    return wrong;
}

using BackendTest = BackendFixture;

TEST_P(BackendTest, CodeLoginRegistersANewPhoneAndAnswersTheLoginFields) {
    const std::string phone = "13900000001";
    // Makes sure the account found further down was created by this login and was not there
    // before.
    EXPECT_FALSE(Store().FindAccountByPhone(phone));

    std::string code = RequestCode(phone);
    ASSERT_EQ(code.size(), 6u);
    HttpReply first = Post("/code_register_login", CodeLoginBody(phone, code));
    // Status is the HTTP status, while Code() reads the code inside the JSON reply. The two can
    // differ, so both are checked.
    ASSERT_EQ(first.Status, 200);
    ASSERT_EQ(first.Code(), 200) << first.Body;
    // A reference into first, which must stay alive and unchanged because the token and uid are
    // read again after the second login.
    const json& data = first.Json["data"];
    EXPECT_EQ(Keys(data),
              (std::set<std::string>{"token", "uid", "phone", "name", "gender", "age", "headImg", "nickName"}));
    // Even uid and age must arrive as strings, not as numbers.
    for (auto it = data.begin(); it != data.end(); ++it) EXPECT_TRUE(it->is_string()) << it.key();
    EXPECT_TRUE(Server::Secrets::IsHex(data["token"].get<std::string>(), 64));
    EXPECT_EQ(data["phone"], phone);
    ASSERT_TRUE(Store().FindAccountByPhone(phone));

    // Logging in again finds the same account instead of registering twice.
    Advance(61);
    // The 61 seconds before this clear the one-minute wait between two codes for the same phone.
    HttpReply second = Post("/code_register_login", CodeLoginBody(phone, RequestCode(phone)));
    ASSERT_EQ(second.Code(), 200) << second.Body;
    EXPECT_EQ(second.Json["data"]["uid"], data["uid"]);
    EXPECT_NE(second.Json["data"]["token"], data["token"]);

    // Uses the token of the first login, which shows that a second login adds a session without
    // ending the earlier one.
    HttpReply home = Post("/user_home_page", std::string(), data["token"].get<std::string>());
    ASSERT_EQ(home.Code(), 200) << home.Body;
    EXPECT_EQ(home.Json["data"]["rivozoLabels"], false);
}

TEST_P(BackendTest, CodesExpireAfterFiveMinutesAndServeOnce) {
    const std::string phone = "13900000002";
    std::string code = RequestCode(phone);
    // One second past the five minutes. It also clears the wait between sends, so the phone can
    // ask for a fresh code below.
    Advance(301);
    HttpReply late = Post("/code_register_login", CodeLoginBody(phone, code));
    EXPECT_EQ(late.Code(), 1001);
    EXPECT_NE(late.Msg().find("过期"), std::string::npos) << late.Msg();

    code = RequestCode(phone);
    // One second inside the five minutes, so the login below must still succeed.
    Advance(299);
    // A password code is not a login code, and trying it spends nothing of the login code.
    HttpReply wrongPurpose =
        Post("/forget_password", json{{"phone", phone}, {"code", code}, {"password", "abcdef"}, {"userType", "5"}});
    // The phone has no account at this point, so the check asks for a refusal without naming a
    // particular code.
    EXPECT_NE(wrongPurpose.Code(), 200);
    ASSERT_EQ(Post("/code_register_login", CodeLoginBody(phone, code)).Code(), 200);
    // A used code is gone, so the answer is the one for having no code at all, not the one for a
    // wrong or expired code.
    HttpReply reused = Post("/code_register_login", CodeLoginBody(phone, code));
    EXPECT_EQ(reused.Code(), 1001);
    EXPECT_EQ(reused.Msg(), "请先获取验证码");
}

TEST_P(BackendTest, FiveWrongAttemptsEndTheCode) {
    const std::string phone = "13900000003";
    std::string code = RequestCode(phone);
    // All five guesses, the fifth included, get the plain wrong-code answer. The limit shows only
    // on the next attempt.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        HttpReply wrong = Post("/code_register_login", CodeLoginBody(phone, OtherCode(code)));
        EXPECT_EQ(wrong.Code(), 1001) << "attempt " << attempt;
        EXPECT_EQ(wrong.Msg(), "验证码错误");
    }
    // Even the correct code is refused now, with a message of its own, because the attempts are
    // used up.
    HttpReply right = Post("/code_register_login", CodeLoginBody(phone, code));
    EXPECT_EQ(right.Code(), 1001);
    EXPECT_NE(right.Msg().find("次数过多"), std::string::npos) << right.Msg();
    // Neither the guesses nor the refused correct code may have registered the phone.
    EXPECT_FALSE(Store().FindAccountByPhone(phone));

    // A fresh code starts a fresh count.
    Advance(60);
    // Asking again replaces the used-up code. After exactly 60 seconds the send is already
    // allowed.
    EXPECT_EQ(Post("/code_register_login", CodeLoginBody(phone, RequestCode(phone))).Code(), 200);
}

TEST_P(BackendTest, OnePhoneWaitsSixtySecondsBetweenSends) {
    const std::string phone = "13900000004";
    RequestCode(phone);
    HttpReply again = Post("/send_code", json{{"phone", phone}, {"type", "1"}});
    EXPECT_EQ(again.Code(), 429);
    // The message states the time left, which is still the full 60 seconds because the clock has
    // not moved since the first send.
    EXPECT_NE(again.Msg().find("60秒"), std::string::npos) << again.Msg();
    Advance(59);
    // Refused at 59 seconds and accepted at 60 below. The refused request must not restart the
    // wait, or the last send would fail.
    EXPECT_EQ(Post("/send_code", json{{"phone", phone}, {"type", "1"}}).Code(), 429);
    EXPECT_EQ(Post("/send_code", json{{"phone", "13900000005"}, {"type", "1"}}).Code(), 200);
    Advance(1);
    EXPECT_EQ(Post("/send_code", json{{"phone", phone}, {"type", "1"}}).Code(), 200);
    // The first send, the one to the other phone and the last one. The two refused requests sent
    // nothing.
    EXPECT_EQ(_sms->Lines(), 3);
}

TEST_P(BackendTest, OneAddressSendsAtMostTwentyCodesAnHour) {
    for (int i = 0; i < 20; ++i) {
        // A different phone each time, from 13900001000 to 13900001019, so the wait per phone
        // never applies and only the limit per address is tested.
        std::string phone = "1390000" + std::to_string(1000 + i);
        ASSERT_EQ(Post("/send_code", json{{"phone", phone}, {"type", "1"}}).Code(), 200) << i;
    }
    HttpReply over = Post("/send_code", json{{"phone", "13911112222"}, {"type", "1"}});
    EXPECT_EQ(over.Code(), 429);
    EXPECT_NE(over.Msg().find("次数过多"), std::string::npos) << over.Msg();
    EXPECT_EQ(_sms->Lines(), 20);
    // An empty result means that no code went out to this phone, so the refusal came before the
    // sending.
    EXPECT_EQ(_sms->LastCodeFor("13911112222"), "");
    // No time passed during the twenty sends, so one hour later all of them have left the window
    // together.
    Advance(3600);
    EXPECT_EQ(Post("/send_code", json{{"phone", "13911112222"}, {"type", "1"}}).Code(), 200);
}

TEST_P(BackendTest, PasswordIsSetByCodeAndLogsIn) {
    const std::string phone = "13900000006";
    std::string token = LoginByCode(phone);
    // A code-only account has no password yet; an unknown phone answers the same.
    EXPECT_EQ(Post("/login", PasswordBody(phone, "anything1")).Code(), 1002);
    // The same message as for a wrong password, so a login attempt does not tell whether the phone
    // is registered.
    EXPECT_EQ(Post("/login", PasswordBody("13999999999", "anything1")).Msg(), "手机号或密码错误");
    // Asking for a password code does tell: type 2 needs an existing account and answers 1003
    // without one.
    EXPECT_EQ(Post("/send_code", json{{"phone", "13999999999"}, {"type", "2"}}).Code(), 1003);

    Advance(60);
    // LoginByCode has already sent this phone a code, hence the minute of waiting before this
    // second one.
    std::string code = RequestCode(phone, "2");
    HttpReply shortPassword =
        Post("/forget_password", json{{"phone", phone}, {"code", code}, {"password", "12345"}, {"userType", "5"}});
    // The refusal must not use up the code, since the same code sets the password in the next
    // request.
    EXPECT_EQ(shortPassword.Code(), 400);
    EXPECT_EQ(shortPassword.Msg(), "密码长度不能少于6位");
    HttpReply set = Post("/forget_password",
                         json{{"phone", phone}, {"code", code}, {"password", "new'pass--1"}, {"userType", "5"}});
    ASSERT_EQ(set.Code(), 200) << set.Body;
    // The change ends every session.
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Code(), 401);

    // A password now exists, yet a wrong one gets the same 1002 as an account that had none.
    EXPECT_EQ(Post("/login", PasswordBody(phone, "wrongpass")).Code(), 1002);
    // The quote and dashes in the password must come through unchanged; text pasted into an SQL
    // statement would break here.
    HttpReply login = Post("/login", PasswordBody(phone, "new'pass--1"));
    ASSERT_EQ(login.Code(), 200) << login.Body;
    EXPECT_EQ(login.Json["data"]["phone"], phone);
    EXPECT_EQ(Post("/user_home_page", std::string(), login.Json["data"]["token"].get<std::string>()).Code(), 200);
    // The rfind call with position 0 is a starts-with test. Only an Argon2id hash in its encoded
    // form may be stored, not the password itself.
    EXPECT_EQ(Store().FindAccountByPhone(phone)->PasswordHash.rfind("$argon2id$", 0), 0u);

    // The development account exists only when the settings name it.
    EXPECT_EQ(Post("/login", PasswordBody("13700000000", "devpass1")).Code(), 1002);
    // The setting has the form phone:password and takes effect when the server starts, so Restart
    // must follow the assignment.
    _settings.DevAccount = "13700000000:devpass1";
    Restart();
    EXPECT_EQ(Post("/login", PasswordBody("13700000000", "devpass1")).Code(), 200);
}

TEST_P(BackendTest, ProtectedPathsRefuseMissingUnknownAndExpiredTokens) {
    struct Case {
        const char* Path;
        const char* Body;
    };
    // One request for each path that needs a session. The bodies are valid, so a refusal can only
    // come from the token.
    const Case cases[] = {
        {"/user_home_page", ""},
        {"/user_rivozo_labels", R"({"rivozoLabels":"近视"})"},
        {"/lmrxCourseModuleList", R"({"type":1})"},
        {"/user_write_off", ""},
    };
    const std::string phone = "13900000007";
    std::string token = LoginByCode(phone);
    // In order: no token, one of the right length that was never issued, one of the wrong shape, a
    // real one with a character added, and SQL text.
    const std::string badTokens[] = {"", std::string(64, 'a'), "not-a-token", token + "0", "' OR 1=1 --"};
    for (const Case& c : cases) {
        for (const std::string& bad : badTokens) {
            HttpReply reply = Post(c.Path, std::string(c.Body), bad);
            // A refused token is reported inside the reply as 401, while the HTTP status stays
            // 200.
            EXPECT_EQ(reply.Status, 200) << c.Path << " token " << bad;
            EXPECT_EQ(reply.Code(), 401) << c.Path << " token " << bad;
            EXPECT_FALSE(reply.Msg().empty());
        }
    }
    // A session lasts 30 days: good one second before the end and refused one second later. The
    // successful use in between does not extend it.
    Advance(30 * kDay - 1);
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Code(), 200);
    Advance(1);
    for (const Case& c : cases) EXPECT_EQ(Post(c.Path, std::string(c.Body), token).Code(), 401) << c.Path;
    auto account = Store().FindAccountByPhone(phone);
    ASSERT_TRUE(account);
    // The label request was refused with each bad token and again after expiry, and none of those
    // may have written an answer.
    EXPECT_FALSE(account->HasRivozoLabels);
}

TEST_P(BackendTest, QuestionnaireAnswerIsKept) {
    std::string token = LoginByCode("13900000008");
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Json["data"]["rivozoLabels"], false);
    // Holds a quote, a statement end and a comment mark, so that an answer pasted into SQL would
    // alter the query. It must be stored and read back letter for letter.
    const std::string answer = "近视,300度以下'); DELETE FROM accounts; --";
    ASSERT_EQ(Post("/user_rivozo_labels", json{{"rivozoLabels", answer}}, token).Code(), 200);
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Json["data"]["rivozoLabels"], true);
    EXPECT_EQ(Store().FindAccountByPhone("13900000008")->RivozoLabels, answer);
    // After a restart both the session and the answer must still be there, so neither may live
    // only in the server's memory.
    Restart();
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Json["data"]["rivozoLabels"], true);
}

TEST_P(BackendTest, CourseListsOfTheFiveTypesCarryExactlyTheScreensKeys) {
    // The scene names a course may refer to. The check runs one way: a course with a name outside
    // this set fails, while a name that no course uses is accepted.
    const std::set<std::string> scenes = {"BallEvasion",
                                          "TouchZoo",
                                          "OceanAdventure",
                                          "FingertipEscape",
                                          "EscapeFire",
                                          "BreakEncirclement",
                                          "BricksBreaker",
                                          "PickingPeach",
                                          "CatExterminateRat",
                                          "LineUp",
                                          "ExpertBuilder",
                                          "BirdRowStation",
                                          "FoodShopping",
                                          "MagicalAdventurer",
                                          "RescueOperation",
                                          "Pellmire",
                                          "ZozozezIraze",
                                          "VazudazizAvizida",
                                          "StrabismusSelfTestVR",
                                          "Quorrel",
                                          "VovIrada",
                                          "B_S_Home",
                                          "H_S_Home",
                                          "Brimsett",
                                          "AstiTrain",
                                          "SharpnessTraining",
                                          "SharpnessTrainingVR",
                                          "EyeMuscle",
                                          "RelaxationTrain",
                                          "SpecializedTraining",
                                          "SpecializedTrainingVR",
                                          "RorozaRarudMenu",
                                          "ZuvuzAvivarMenu",
                                          "RarezuvizEdevezozMenu",
                                          "RorozaRarudGameVR",
                                          "ZuvuzAvivarGameVR",
                                          "RarezuvizEdevezozGameVR",
                                          "SquintSpecialTrain",
                                          "ZudidovArizura",
                                          "VavaVuze",
                                          "EyeChallenge",
                                          "ChineseDrummer",
                                          "OrchardHarvest",
                                          "SymbolicGathering",
                                          "SnowflakeFactory",
                                          "AdventureLand",
                                          "Vizezidi",
                                          "AfterimageEnhancement",
                                          "AfterimageEnhancementVR",
                                          "AfterImageImprove",
                                          "AfterImageImproveVR",
                                          "PostImageSystemTraining",
                                          "PostImageSystemTrainingVR",
                                          "Adjust",
                                          "AdjustVR",
                                          "AdjustVRAuto",
                                          "OstrovaneMenu",
                                          "VaradMenu",
                                          "RainNightMenu",
                                          "VisualFatigueTest",
                                          "AfterimageSpecialTrain",
                                          "AfterimageRelaxation",
                                          "AfterimageRelaxationVR",
                                          "PictureBook",
                                          "TamberlyMenu",
                                          "DiviriZozazedMenu",
                                          "VorovaRedurMenu",
                                          "TamberlyGameVR",
                                          "DiviriZozazedGameVR",
                                          "VorovaRedurGameVR",
                                          "TextLine",
                                          "TextSelect",
                                          "HappyFind",
                                          "CompareSizes",
                                          "AnimalGrows",
                                          "FruitCutting",
                                          "FruitCuttingAll",
                                          "BigWolf",
                                          "Relaxation",
                                          "RelaxationVR",
                                          "RelaxationVRAuto",
                                          "LightWave",
                                          "LightWaveVR",
                                          "LightWaveVRAuto",
                                          "Desensitization",
                                          "BroadenHorizons",
                                          "BroadenHorizonsVR",
                                          "BroadenHorizonsVRAuto"};
    // Cover, video and text links must start with this address; the rfind checks with position 0
    // below test that prefix.
    const std::string media = "http://127.0.0.1:8470/Lumora/Texture/Course/";
    // The expected modules come from the seed file, so a changed catalogue needs no edit here as
    // long as its scene names are in the set above.
    std::ifstream seedFile(LUMORA_SERVER_SEED);
    json seed = json::parse(seedFile);
    std::string token = LoginByCode("13900000009");
    // Six slots so that types 1 to 5 index directly; slot 0 stays empty.
    std::string firstReply[6];
    for (int type = 1; type <= 5; ++type) {
        HttpReply reply = Post("/lmrxCourseModuleList", json{{"type", type}}, token);
        ASSERT_EQ(reply.Code(), 200) << reply.Body;
        firstReply[type] = reply.Body;
        EXPECT_EQ(Keys(reply.Json["data"]), std::set<std::string>{"moduleList"});
        const json& modules = reply.Json["data"]["moduleList"];
        ASSERT_GE(modules.size(), 2u) << "type " << type;
        // Types count from 1 but the seed array from 0, so type 1 is entry 0.
        const json& seedModules = seed["catalogues"][type - 1]["modules"];
        // Must stop the test on failure, because the loop below uses the same index for both
        // lists. It also requires the modules in seed order, as the names are compared pairwise.
        ASSERT_EQ(modules.size(), seedModules.size());
        for (size_t m = 0; m < modules.size(); ++m) {
            const json& module = modules[m];
            EXPECT_EQ(Keys(module),
                      (std::set<std::string>{"moduleName", "coverImg", "audio", "trainingGuideImg", "courseList"}));
            EXPECT_EQ(module["moduleName"], seedModules[m]["moduleName"]);
            EXPECT_EQ(module["coverImg"].get<std::string>().rfind(media, 0), 0u);
            ASSERT_FALSE(module["courseList"].empty());
            for (const json& course : module["courseList"]) {
                EXPECT_EQ(Keys(course), (std::set<std::string>{"id", "name", "sceneName", "video", "coverImg",
                                                               "imagesTexts", "trainTime", "type"}));
                // The three numeric fields must be JSON integers; a number in quotes would fail
                // here.
                EXPECT_TRUE(course["id"].is_number_integer());
                EXPECT_TRUE(course["trainTime"].is_number_integer());
                EXPECT_TRUE(course["type"].is_number_integer());
                EXPECT_TRUE(course["name"].is_string());
                EXPECT_EQ(scenes.count(course["sceneName"].get<std::string>()), 1u) << course["sceneName"];
                EXPECT_EQ(course["video"].get<std::string>().rfind(media, 0), 0u);
                EXPECT_EQ(course["imagesTexts"].get<std::string>().rfind(media, 0), 0u);
            }
        }
    }
    // Just below and just above the range, a number in quotes, a fraction, and no type at all.
    for (const char* bad : {R"({"type":0})", R"({"type":6})", R"({"type":"1"})", R"({"type":1.5})", "{}"}) {
        EXPECT_EQ(Post("/lmrxCourseModuleList", std::string(bad), token).Code(), 400) << bad;
    }
    // Seeding again at start is a no-op: the same modules, once each.
    Restart();
    for (int type = 1; type <= 5; ++type) {
        // Compares the whole reply text, so a duplicated module, a changed id or a new order after
        // the restart would show.
        EXPECT_EQ(Post("/lmrxCourseModuleList", json{{"type", type}}, token).Body, firstReply[type]);
    }
}

TEST_P(BackendTest, CancellationEndsTheTokenAndFreesThePhone) {
    const std::string phone = "13900000010";
    std::string token = LoginByCode(phone);
    ASSERT_EQ(Post("/user_rivozo_labels", json{{"rivozoLabels", "远视"}}, token).Code(), 200);
    // Kept to prove later that the phone got a new account and not the old one revived.
    std::int64_t oldId = Store().FindAccountByPhone(phone)->Id;

    ASSERT_EQ(Post("/user_write_off", std::string(), token).Code(), 200);
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Code(), 401);
    // Repeating the cancellation is refused for its token, because the session ended with the
    // account.
    EXPECT_EQ(Post("/user_write_off", std::string(), token).Code(), 401);
    EXPECT_FALSE(Store().FindAccountByPhone(phone));

    std::string again = LoginByCode(phone);
    ASSERT_FALSE(again.empty());
    EXPECT_NE(Store().FindAccountByPhone(phone)->Id, oldId);
    // The new account starts without the answer given before the cancellation, so nothing carries
    // over through the phone number.
    EXPECT_EQ(Post("/user_home_page", std::string(), again).Json["data"]["rivozoLabels"], false);
}

TEST_P(BackendTest, HostileInputGetsAnEnvelopeAndChangesNothing) {
    const std::string phone = "13900000011";
    std::string token = LoginByCode(phone);
    ASSERT_EQ(Post("/user_rivozo_labels", json{{"rivozoLabels", "正常"}}, token).Code(), 200);
    // Taken after the login above, which sent a code of its own. The final check compares against
    // this count, not against zero.
    const int linesBefore = _sms->Lines();

    struct Case {
        const char* Path;
        std::string Body;
        bool WithToken;
        // Status is the HTTP status and Code the one in the reply. Both are 400 for a body that is
        // not a JSON object or is nested too deeply. A readable object with a bad field gives 200
        // outside and 400 inside. Oversized bodies and unknown paths show 413 and 404 in both
        // places.
        int Status;
        int Code;
        // A piece of the expected message, often the field at fault, which shows that the request
        // was refused for the intended reason.
        const char* MsgPart;
    };
    const std::string sqlPhone = R"({"phone":"1' OR '1'='1","type":"1"})";
    const Case cases[] = {
        {"/send_code", "{", false, 400, 400, "格式"},
        {"/send_code", "[]", false, 400, 400, "格式"},
        {"/send_code", "\"13800000000\"", false, 400, 400, "格式"},
        {"/send_code", std::string(100, '[') + std::string(100, ']'), false, 400, 400, "格式"},
        {"/send_code", R"({"phone":13800000000,"type":"1"})", false, 200, 400, "phone"},
        {"/send_code", sqlPhone, false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"13800000000'; DROP TABLE accounts;--","type":"1"})", false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"1380000000","type":"1"})", false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"138000000001","type":"1"})", false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"23800000000","type":"1"})", false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"1380000000x","type":"1"})", false, 200, 400, "手机号"},
        {"/send_code", R"({"phone":"13800000000","type":1})", false, 200, 400, "type"},
        {"/send_code", R"({"phone":"13800000000","type":"3"})", false, 200, 400, "type"},
        {"/code_register_login", R"({"phone":"13800000000","code":"12345","userType":"5"})", false, 200, 400, "6位"},
        {"/code_register_login", R"({"phone":"13800000000","code":123456,"userType":"5"})", false, 200, 400, "code"},
        {"/code_register_login", R"({"phone":"13800000000","code":"123456"})", false, 200, 400, "userType"},
        {"/login", R"({"phone":"13900000011","password":"12345","userType":"5"})", false, 200, 400, "6位"},
        {"/login", R"({"phone":"13900000011","password":["abcdefg"],"userType":"5"})", false, 200, 400, "password"},
        {"/login", R"({"phone":"13900000011","password":"abcdefg","userType":"4"})", false, 200, 400, "userType"},
        {"/forget_password", R"({"phone":"13900000011","code":"123456","password":"123","userType":"5"})", false, 200,
         400, "6位"},
        {"/user_rivozo_labels", R"({"rivozoLabels":5})", true, 200, 400, "rivozoLabels"},
        {"/user_rivozo_labels", R"({"rivozoLabels":""})", true, 200, 400, "rivozoLabels"},
        {"/lmrxCourseModuleList", R"({"type":"1"})", true, 200, 400, "type"},
        {"/send_code", "{\"phone\":\"" + std::string(100 * 1024, '1') + "\",\"type\":\"1\"}", false, 413, 413, "过大"},
        {"/nope", "{}", false, 404, 404, "接口不存在"},
        {"", "{}", false, 404, 404, "接口不存在"},
        {"/login/../user_write_off", "{}", true, 404, 404, "接口不存在"},
    };
    for (const Case& c : cases) {
        // The token is sent only where the case asks for it, so that field checks behind a login
        // are reached at all.
        HttpReply reply = Post(c.Path, c.Body, c.WithToken ? token : std::string());
        // Shortened because one of the bodies holds 100 KiB of digits, which would flood a failure
        // message.
        std::string label = std::string(c.Path) + " " + c.Body.substr(0, 80);
        EXPECT_EQ(reply.Status, c.Status) << label;
        EXPECT_EQ(reply.Code(), c.Code) << label << " -> " << reply.Body.substr(0, 200);
        EXPECT_NE(reply.Msg().find(c.MsgPart), std::string::npos) << label << " -> " << reply.Msg();
    }
    // A chunked body is bounded by the same cap as a sized one.
    std::string chunk(70 * 1024, '1');
    // HTTP gives chunk sizes in hexadecimal: 70 * 1024 is 71680, sent as 11800.
    std::ostringstream hex;
    hex << std::hex << chunk.size();
    // One full chunk followed by the zero-size chunk that ends the body. No total length is
    // announced, so the server has to count while reading.
    std::string raw = RawExchange(Port(),
                                  "POST /app/send_code HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                                      hex.str() + "\r\n" + chunk + "\r\n0\r\n\r\n");
    EXPECT_EQ(raw.rfind("HTTP/1.1 413", 0), 0u) << raw.substr(0, 80);
    // The server still answers normally after the oversized request. PostRaw takes the whole path
    // with /app, which callers of Post leave out.
    EXPECT_EQ(PostRaw(Port(), "/app/user_home_page", "", token).Status, 200);
    // A known path asked with the wrong method gives 405, not the 404 of an unknown path.
    EXPECT_EQ(
        RawExchange(Port(), "GET /app/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").rfind("HTTP/1.1 405", 0),
        0u);

    // None of the refused requests may have sent a message.
    EXPECT_EQ(_sms->Lines(), linesBefore);
    EXPECT_FALSE(Store().FindAccountByPhone("13800000000"));
    auto account = Store().FindAccountByPhone(phone);
    // The path with ".." in the table carried a valid token. Had it been resolved to the
    // cancellation path, this account would be gone.
    ASSERT_TRUE(account);
    EXPECT_EQ(account->RivozoLabels, "正常");
    EXPECT_EQ(Post("/user_home_page", std::string(), token).Code(), 200);
}

TEST_P(BackendTest, RequestLogShowsNoSecrets) {
    // Read when the server starts, hence the restart, which comes before the capture begins.
    _settings.RequestLog = true;
    Restart();
    LogCapture log;
    const std::string phone = "13900000012";
    std::string code = RequestCode(phone);
    HttpReply login = Post("/code_register_login", CodeLoginBody(phone, code));
    ASSERT_EQ(login.Code(), 200);
    std::string token = login.Json["data"]["token"].get<std::string>();
    Advance(61);
    // The login code went out 61 seconds earlier, so this second code for the same phone is past
    // the wait.
    std::string passwordCode = RequestCode(phone, "2");
    ASSERT_EQ(Post("/forget_password",
                   json{{"phone", phone}, {"code", passwordCode}, {"password", "s3cret-pass"}, {"userType", "5"}})
                  .Code(),
              200);
    ASSERT_EQ(Post("/login", PasswordBody(phone, "s3cret-pass")).Code(), 200);
    // Stop the server before delivering the pending log lines, so that lines from its last
    // requests are delivered too. A line still waiting would make the checks for absent text pass
    // without having seen it.
    _server->Stop();
    Engine::Log::DispatchPending();

    // These two prove that requests were logged and captured; with an empty log the loop below
    // would pass for nothing.
    EXPECT_TRUE(log.AnyContains("POST /app/code_register_login 200"));
    EXPECT_TRUE(log.AnyContains("POST /app/login 200"));
    // The phone number counts as a secret here too, next to the token, both codes and the
    // password.
    for (const std::string& secret : {token, code, passwordCode, std::string("s3cret-pass"), phone}) {
        EXPECT_FALSE(log.AnyContains(secret)) << secret;
    }
}

// Runs each test above once per storage engine, so both must give the same answers.
INSTANTIATE_TEST_SUITE_P(Engines, BackendTest, ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres),
                         EngineName);

}  // namespace
}  // namespace Lumora::Testing
