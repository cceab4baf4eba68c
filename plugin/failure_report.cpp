// Failure reporting: the silent list, the repeat rule and the module-level alert.
#include "plugin/failure_report.h"

#include "host/suite_pointers.h"
#include "plugin/plugin.h"

namespace ai {

const int32_t kSilentCodes[18] = {FourCharCode("FMT?"),
                                  FourCharCode("RFSE"),
                                  FourCharCode("AFTR"),
                                  FourCharCode("VALD"),
                                  FourCharCode("MOOT"),
                                  FourCharCode("TRSH"),
                                  FourCharCode("CHEK"),
                                  FourCharCode("CHIT"),
                                  FourCharCode("TLTK"),
                                  FourCharCode("pFls"),
                                  FourCharCode("S!Fd"),
                                  FourCharCode("!Acq"),
                                  FourCharCode("dsRP"),
                                  FourCharCode("skpE"),
                                  FourCharCode("DONE"),
                                  FourCharCode("STOP"),
                                  361,
                                  0};

bool IsSilentCode(Result code) noexcept {
    for (const int32_t* silent = kSilentCodes; *silent != 0; ++silent) {
        if (*silent == code)
            return true;
    }
    return false;
}

const char* LookUpFailureText(Handle, Result, char*, size_t) noexcept {
    return nullptr;
}

void ShowFailureAlert(Handle pluginRef, Result code) noexcept {
    if (IsSilentCode(code))
        return;

    // Without the suites (no instance, or after shut-down) the user suite is borrowed for the
    // alert alone and given back before returning.
    bool borrowedUserSuite = false;
    if (host::gUserSuite == nullptr) {
        if (host::gBasicSuite == nullptr)
            return;
        const Result acquired = host::gBasicSuite->SuiteAcquire(
            host::kUserSuite.name, host::kUserSuite.version, &host::gUserSuite);
        if (acquired != 0 || host::gUserSuite == nullptr) {
            host::gUserSuite = nullptr;
            return;
        }
        borrowedUserSuite = true;
    }

    char text[128];
    // The product carries no failure texts, so there is never anything to show.
    LookUpFailureText(pluginRef, code, text, sizeof text);

    if (borrowedUserSuite) {
        host::gBasicSuite->SuiteRelease(host::kUserSuite.name, host::kUserSuite.version);
        host::gUserSuite = nullptr;
    }
}

void Plugin::ReportFailure(Result code, const char*, const char*, void*) {
    if (IsSilentCode(code))
        return;
    const int64_t now = CurrentCalendarSeconds();
    if (code == lastFailureCode_ && suppressRepeatedFailures_ != 0 &&
        now < lastFailureTime_ + static_cast<int64_t>(failureRepeatSeconds_))
        return;
    lastFailureCode_ = code;
    lastFailureTime_ = now;
    ShowFailureAlert(pluginRef_, code);
}

} // namespace ai
