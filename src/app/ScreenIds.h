#pragma once
// The identifiers of the screens, as the screen catalogue registers them and
// the navigator opens them. They are the names the design gives the screens
// (and support and the tour refer to); code names a screen through these
// constants, never through a literal.
#include <QLatin1StringView>

namespace qm::ScreenId {

inline constexpr QLatin1StringView main{"Main_ViewController"};
inline constexpr QLatin1StringView home{"HomeViewController"};
inline constexpr QLatin1StringView sideMenu{"SideMenuID"};
inline constexpr QLatin1StringView login{"Login_ViewController"};
inline constexpr QLatin1StringView setPasscode{"Set_Passcode"};
inline constexpr QLatin1StringView changePasscode{"Change_Passcode_ViewController"};
inline constexpr QLatin1StringView forgotPasscode{"Forgot_Passcode"};
inline constexpr QLatin1StringView userAdd{"UserAdd_ViewController"};
inline constexpr QLatin1StringView getStarted{"GetStarted_ViewController"};
inline constexpr QLatin1StringView number{"Number_ViewController"};
inline constexpr QLatin1StringView numberCode{"NumberCode_ViewController"};
inline constexpr QLatin1StringView qr{"QR_ViewController"};
inline constexpr QLatin1StringView userDetail{"UserDetail_ViewController"};
inline constexpr QLatin1StringView timeline{"Timeline_ViewController"};
inline constexpr QLatin1StringView web{"Web_ViewController"};
inline constexpr QLatin1StringView detox{"Detox_ViewController"};
inline constexpr QLatin1StringView setting{"Setting_ViewController"};
inline constexpr QLatin1StringView supportChat{"SupportChat_ViewController"};

}  // namespace qm::ScreenId
