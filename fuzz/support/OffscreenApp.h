#pragma once

// Pages and pictures need a Qt application; a fuzz target makes one from
// LLVMFuzzerInitialize and keeps it for the whole run. It has no screen and
// no network (a page's media or web object may name any address), and Qt's
// warnings about broken input are not printed: they are expected by the
// thousand and would only slow the run down.
void startOffscreenApp(int *argc, char ***argv);

// Delivers what one input left posted, deferred deletions included, so that
// nothing piles up from one input to the next.
void settlePostedEvents();
