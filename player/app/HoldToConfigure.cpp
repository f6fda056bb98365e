/*
 * Records when a press on the page surface began and, on release, sorts the hold by its length in
 * whole seconds.
 */
#include "HoldToConfigure.h"

void HoldToConfigure::RecordPressBeginTime(const QDateTime &now) {
    userPressWorkArea = true;
    pressBeginTime = now;
}

HoldToConfigure::HoldResult HoldToConfigure::CheckIfUserWantUpdateUI(const QDateTime &now) {
    if (!userPressWorkArea)
        return HoldResult::Nothing;
    userPressWorkArea = false;
    // qAbs tolerates a release time earlier than the press. Truncation makes 10.9 s count as 10,
    // which is not above 10, so settings open for 11 to 19 whole seconds and the message shows for
    // 9, 10 or 20 and more.
    const qint64 seconds = qAbs(pressBeginTime.msecsTo(now)) / 1000;
    if (seconds > 10 && seconds < 20)
        return HoldResult::OpenSettings;
    return seconds > 8 ? HoldResult::ShowHoldMessage : HoldResult::Nothing;
}
