#ifndef TESTS_SUPPORT_NETNS_H
#define TESTS_SUPPORT_NETNS_H

#include <string>

// A private network for tests that open sockets: the calling thread (and every
// thread it starts afterwards) moves into a network namespace of its own, with
// loopback up and a veth pair whose one end is named "wlan0" (address below,
// route for 224.0.0.0/4). Nothing in it reaches the host's network, so ports
// such as 8899 and 19000 are free. Call it from the thread that will start the
// servers, before it starts them; later calls do nothing. Test programs that
// start a server call it first (e.g. in SetUp) and fail when it fails.
namespace testsupport {

// True once the thread is in its own namespace; `error` says why not.
bool enterPrivateNetwork(std::string* error = nullptr);

// The IPv4 address of "wlan0" in the private network.
const char* privateWlanAddress();

}  // namespace testsupport

#endif
