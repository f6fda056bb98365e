#pragma once

// Forbids this process to open internet sockets from here on: opening one
// fails with "permission denied". Inputs can name any address (a page's
// media object, a script's request); whatever code they reach, a fuzz run
// must never talk to a network. Local sockets stay allowed.
void forbidNetworkSockets();
