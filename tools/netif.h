#ifndef TOOLS_NETIF_H
#define TOOLS_NETIF_H

#include <string>

// Queries of a network interface by socket ioctl. The name is cut to 15
// characters, as the kernel's request holds it.
namespace NetIf {

// The interface's IPv4 address in dotted form; 0, or -1 (address empty).
int localIp(const std::string& ifName, std::string& address);
// The interface's hardware address as "AA:BB:CC:DD:EE:0F"; 0, or -1.
int localMac(const std::string& ifName, std::string& mac);

}  // namespace NetIf

#endif
