/*
 * Keeps the class-wide state of a sign-in and forms the address of the device account.
 * StartConnect clears what the last attempt left, ConnectSuccess stores the account's details and
 * starts the settings fetch, and ConnectSuccessFinish or ConnectFail closes the attempt.
 * LastLoginGAD links these steps: the finish treats its absence as a failure. The device address
 * is built from a counter and a start kept in Prefs plus the configured ending, and
 * GetGoogleAuthDetails compares password providers with it to tell device accounts from e-mail
 * accounts.
 */
#include "data/cloud_client/google_cloud_authentication.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/records/login_response.h"
#include "core/zrf/zrf_device.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kFacebookProvider = "facebook.com";
constexpr const char* kDeviceIdIncrementKey = "DeviceIdIncrement";
constexpr const char* kUidKey = "UID";
// Both counter functions use this default, so an absent key reads as 8 and the first increment
// stores 9.
constexpr int kFirstDeviceCounter = 8;

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsSmall(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
}

std::string Upper(std::string s) {
    // The lambda takes unsigned char because std::toupper is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test must come first, as the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string DeviceAddressEnd() {
    return GoogleCloudAuthentication::DeviceAccount.Suffix + "@" + App::DeviceAccountEmailDomain;
}

}  // namespace

void GoogleCloudAuthentication::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(object());
    } else if (instance.get() != this) {
        engine::Destroy(object());
    }
    // Runs for a duplicate component too, where it returns at once if the service is already
    // initialised.
    CheckDependencies();
}

void GoogleCloudAuthentication::CheckDependencies() {
    // Only success ends the check early, so a call after FailedAuthenticate asks the platform
    // again.
    if (GLS == eGoogleLoginStatus::Initialised)
        return;
    dependencyStatus = CloudPlatform::CheckDependencies();
    if (dependencyStatus == CloudDependencyStatus::Available && CloudPlatform::Client()) {
        GLS = eGoogleLoginStatus::Initialised;
        GoogleCloudFunctions::InitializeFirebase();
    } else {
        GLS = eGoogleLoginStatus::FailedAuthenticate;
        engine::Log::Warning("Could not resolve all cloud platform dependencies: {}",
                             CloudDependencyStatusName(dependencyStatus));
    }
}

std::optional<DeviceAccountSettings> DeviceAccountSettings::FromFile(
    const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error)
            *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so takes the error path below.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    DeviceAccountSettings settings;
    if (!j.is_object()) {
        if (error)
            *error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    for (auto [key, field] :
         {std::pair{"Infix", &settings.Infix}, std::pair{"Suffix", &settings.Suffix},
          std::pair{"Password", &settings.Password}}) {
        auto it = j.find(key);
        if (it == j.end())
            continue;
        // One value of the wrong kind rejects the whole file, so a caller never gets partly read
        // settings.
        if (!it->is_string()) {
            if (error)
                *error = file.string() + ": " + key + " is not a text";
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return settings;
}

void GoogleCloudAuthentication::OnDestroy() {
    if (!instance)  // it was this one
        instance.reset();
}

std::string GoogleCloudAuthentication::UserId() {
    const auto& client = CloudPlatform::Client();
    if (!client)
        return "UA";
    const engine::cloud::User* user = client->auth().CurrentUser();
    return user ? user->uid : "UA";
}

// LastLoginGAD and App::LastGSErrorJSON keep their values.
void GoogleCloudAuthentication::Reset() {
    TestingAuthentication = false;
    App::LastGSError.clear();
    LoginFailedCount = 0;
    IsDeviceConnected = false;
    IsConnected = false;
}

// LoginFailedCount is left alone, so failures add up over several attempts.
void GoogleCloudAuthentication::StartConnect(bool DoNotClearUserData) {
    IsConnected = false;
    TestingAuthentication = true;
    IsDeviceConnected = false;
    LastLoginGAD.reset();
    LastPassword.clear();
    LastCredPassword.clear();
    LastDisplayName.clear();
    LastAuthErrorCode.clear();
    LastAuthErrorMessage.clear();
    if (!DoNotClearUserData)
        App::ClearUserData();
    if (auto* functions = GoogleCloudFunctions::instance.get())
        functions->OverRideLoginRepsonse.reset();
}

void GoogleCloudAuthentication::ConnectSuccess(const engine::cloud::User& user, LoginTypeEnum LTE) {
    // The details must be in place before the fetch starts, since ConnectSuccessFinish counts a
    // sign-in without them as failed. IsConnected stays false until then.
    LastLoginGAD = std::make_shared<GoogleAuthDetails>(GetGoogleAuthDetails(user, LTE));
    if (auto* functions = GoogleCloudFunctions::instance.get()) {
        functions->startGetGameSettings();
    } else {
        engine::Log::Error("ConnectSuccess: no database client to fetch the game settings");
        // No fetch will end this sign-in, so it is closed here; otherwise TestingAuthentication
        // would stay set and the sign-in controller would keep waiting.
        ConnectFail();
    }
}

void GoogleCloudAuthentication::ConnectSuccessFinish(bool DoNotReimport) {
    TestingAuthentication = false;
    if (!LastLoginGAD) {
        ++LoginFailedCount;
        IsConnected = false;
        return;
    }
    IsConnected = true;
    LoginFailedCount = 0;
    if (auto* functions = GoogleCloudFunctions::instance.get()) {
        // Dropped first, so an override from an earlier sign-in cannot outlive a finish that does
        // reimport.
        functions->OverRideLoginRepsonse.reset();
        if (DoNotReimport) {
            functions->OverRideLoginRepsonse = std::make_shared<LoginResponse>();
            functions->OverRideLoginRepsonse->LoginAction = 4;
        }
    }
    const GoogleAuthDetails& gad = *LastLoginGAD;
    const std::string email = gad.Email.value_or("");
    // Accounts without an e-mail address, such as anonymous ones, go by their user id.
    const std::string userName = !email.empty() ? email : gad.UserId.value_or("");
    const std::string shownName = gad.DisplayName.value_or("");
    // Tests for empty text, not for presence, because DisplayName can hold an empty string.
    // LastDisplayName then fills in.
    const std::string nameShown = !shownName.empty() ? shownName : LastDisplayName;
    const auto lte = static_cast<LoginTypeEnum>(gad.LoginType);
    App::ChangeUserAccount(false, userName, LastPassword, nameShown, lte, !DoNotReimport);
    LastDisplayName.clear();
}

void GoogleCloudAuthentication::ConnectFail() {
    IsConnected = false;
    TestingAuthentication = false;
    ++LoginFailedCount;
}

void GoogleCloudAuthentication::LoginFailed(const std::string& ErrorMessageDet,
                                            const std::string& ErrorMessage, LoginMenuType,
                                            const UserLogin*) {
    // The texts are set before ConnectFail clears TestingAuthentication, so code waiting on that
    // flag finds them ready.
    App::LastGSError = InjectSpaces(ErrorMessage);
    App::LastGSErrorJSON = ErrorMessageDet;
    engine::Log::Info("LoginFailed{} - {}", ErrorMessageDet, ErrorMessage);
    IsDeviceConnected = false;
    ConnectFail();
}

std::string GoogleCloudAuthentication::InjectSpaces(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // The '\0' at either end matches none of the character classes. As it is no capital
        // either, the i > 0 tests are what keep a leading capital from getting a blank.
        const char before = i > 0 ? s[i - 1] : '\0';
        const char after = i + 1 < s.size() ? s[i + 1] : '\0';
        // "HTTPError" becomes "HTTP Error": E follows a capital but precedes a small letter. "A+1"
        // becomes "A + 1", with one blank for the sign and one for the digit after it. An operator
        // gets its blank even as the first character.
        const bool blank =
            (i > 0 && IsCapital(c) && !IsCapital(before) && before != ',' && before != '&') ||
            (i > 0 && IsCapital(c) && IsCapital(before) && IsSmall(after)) || IsOperator(c) ||
            (i > 0 && IsOperator(before) && ((c >= '0' && c <= '9') || c == ',' || c == '('));
        if (blank)
            out += ' ';
        out += c;
    }
    return out;
}

GoogleAuthDetails GoogleCloudAuthentication::GetGoogleAuthDetails(const engine::cloud::User& user,
                                                                  LoginTypeEnum LTE) {
    GoogleAuthDetails gad;
    gad.LoginTypeStr = LoginTypeName(LTE);
    gad.LoginType = static_cast<int>(LTE);
    gad.IsAnonymous = user.is_anonymous;
    gad.IsEmailVerified = user.email_verified;
    gad.PhoneNumber = user.phone_number;
    gad.UserId = user.uid;
    gad.DisplayName = user.display_name;
    std::vector<GoogleProviderDetails> providers;
    // The Has flags reflect every linked provider, whatever LTE is; LTE only selects whose display
    // name may be taken.
    for (const auto& p : user.providers) {
        providers.push_back({p.display_name, p.email, p.provider_id, p.uid});
        if (p.provider_id == engine::cloud::kGoogleProvider) {
            gad.HasGoogle = true;
            if (LTE == LoginTypeEnum::Google && !p.display_name.empty())
                gad.DisplayName = p.display_name;
        } else if (p.provider_id == engine::cloud::kPasswordProvider) {
            // This comparison goes through DeviceEmail, so collecting the details also writes the
            // counter and the address start to Prefs.
            if (IsDeviceEmail(p.email)) {
                gad.HasDevice = true;
            } else {
                gad.HasEmail = true;
                if (LTE == LoginTypeEnum::Game && !p.display_name.empty())
                    gad.DisplayName = p.display_name;
            }
        } else if (p.provider_id == kFacebookProvider) {
            gad.HasFacebook = true;
            if (LTE == LoginTypeEnum::Facebook && !p.display_name.empty())
                gad.DisplayName = p.display_name;
        }
    }
    if (!providers.empty())
        gad.ProviderData = std::move(providers);
    // The account's own name wins over the provider names gathered above. With an empty account
    // name, a Google sign-in whose provider says "Ann" shows "Ann".
    if (!user.display_name.empty())
        gad.DisplayName = user.display_name;
    gad.Email = user.email;
    gad.PhotoUrl = user.photo_url;
    gad.ProviderId = user.provider_id;
    return gad;
}

std::string GoogleCloudAuthentication::DeviceIdIncrement() {
    const int counter = engine::Prefs::GetInt(kDeviceIdIncrementKey, kFirstDeviceCounter);
    engine::Prefs::SetInt(kDeviceIdIncrementKey, counter);
    return std::to_string(counter);
}

void GoogleCloudAuthentication::IncrementDeviceId() {
    engine::Prefs::SetInt(kDeviceIdIncrementKey,
                          engine::Prefs::GetInt(kDeviceIdIncrementKey, kFirstDeviceCounter) + 1);
    // DeviceEmail prefers the stored start over a fresh one, so without this deletion the new
    // counter would have no effect on the address.
    engine::Prefs::DeleteKey(kUidKey);
}

std::string GoogleCloudAuthentication::DeviceEmail() {
    const std::string candidate =
        DeviceIdIncrement() + DeviceAccount.Infix + ZRF::X::GetdeviceUniqueIdentifier();
    // The candidate counts only when nothing is stored; later changes to the counter or Infix
    // alone do not alter a stored start.
    std::string stored = engine::Prefs::GetString(kUidKey, candidate);
    const std::string end = DeviceAddressEnd();
    // A stored value may be a whole address. Its ending is cut off so that the return below does
    // not append it twice.
    if (EndsWith(stored, end))
        stored.erase(stored.size() - end.size());
    // Covers a stored value that was empty or consisted of the ending alone.
    const std::string start = stored.empty() ? candidate : stored;
    engine::Prefs::SetString(kUidKey, start);
    return start + end;
}

bool GoogleCloudAuthentication::IsDeviceEmail(const std::string& email) {
    const std::string device = Upper(DeviceEmail());
    // Dropping five characters removes the counter: for 12345 exactly the counter, for 8 also the
    // first four characters after it. The comparison then ignores which counter an address was
    // made with. A device address of five characters or fewer is kept whole, as an empty tail
    // would match every e-mail.
    const std::string tail = device.size() > 5 ? device.substr(5) : device;
    return EndsWith(Upper(email), tail);
}

// Resets memory only: the counter and address start in Prefs remain, so the device keeps its
// address. The account configuration returns to its defaults and has to be supplied again.
void GoogleCloudAuthentication::ResetClassState() {
    instance.reset();
    GLS = eGoogleLoginStatus::NotInitialised;
    TestingAuthentication = false;
    IsConnected = false;
    IsDeviceConnected = false;
    LoginFailedCount = 0;
    LastLoginGAD.reset();
    LastPassword.clear();
    LastCredPassword.clear();
    LastDisplayName.clear();
    displayName.clear();
    LastAuthErrorCode.clear();
    LastAuthErrorMessage.clear();
    DeviceAccount = DeviceAccountSettings{};
    TestAccount = DeveloperTestAccount{};
    WebClientIds = GoogleWebClientIds{};
    configuration.reset();
}
