// The kernel's routing tables: a default route (IPv4 or IPv6) through an interface that is up,
// other than the loopback.
#include "platform/engine/DefaultRoute.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// States such as "unknown" count as up, since some drivers never report more; only the three
// listed here rule an interface out.
bool InterfaceUp(const std::string& iface) {
    std::ifstream in("/sys/class/net/" + iface + "/operstate");
    std::string state;
    if (!(in >> state)) return true;  // no sysfs: trust the route
    return state != "down" && state != "lowerlayerdown" && state != "notpresent";
}

bool HasDefaultRouteV4() {
    std::ifstream in("/proc/net/route");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string iface, dest, gateway;
        unsigned flags = 0;
        // Only the flags are read as hex: "0003" becomes 3, whose lowest bit is set. A row that
        // does not parse is passed over.
        if (!(row >> iface >> dest >> gateway >> std::hex >> flags)) continue;
        if (iface != "lo" && dest == "00000000" && (flags & 0x1) && InterfaceUp(iface)) return true;
    }
    return false;
}

bool HasDefaultRouteV6() {
    std::ifstream in("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string dest, destLen, src, srcLen, next, metric, ref, use, flagsText, iface;
        // This table has no header line, and the interface name comes last, so all ten columns are
        // read to reach it.
        if (!(row >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flagsText >> iface)) continue;
        const unsigned flags = static_cast<unsigned>(std::strtoul(flagsText.c_str(), nullptr, 16));
        // A default route has prefix length 00 and an address of 32 zero digits. The interface
        // check comes last because it opens a file.
        if (iface != "lo" && destLen == "00" && dest == std::string(32, '0') && (flags & 0x1) && InterfaceUp(iface))
            return true;
    }
    return false;
}
}  // namespace

bool SystemHasDefaultRoute() { return HasDefaultRouteV4() || HasDefaultRouteV6(); }
