#pragma once
// The listening socket of the small servers the mail tests run on loopback.

namespace mailtest {

// A socket listening on a free loopback port, whose accept wakes up every 50 ms so a
// serving loop can see whether to stop. -1 when it could not be made; `port` is set
// otherwise.
int OpenLoopbackListener(int& port);

}  // namespace mailtest
