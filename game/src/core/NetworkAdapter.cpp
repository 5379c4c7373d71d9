#include "core/NetworkAdapter.h"

#include "game/core/GlobalProvider.h"

#include <net/if.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

std::string chooseMacAddress(const std::vector<AdapterRecord>& adapters)
{
    for (const AdapterRecord& a : adapters)
    {
        if (!a.pci && a.type != 71)
            continue;
        if (a.addressLength <= 0)
            return std::string();
        char text[20];
        std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", a.address[0], a.address[1], a.address[2],
                      a.address[3], a.address[4], a.address[5]);
        return text;
    }
    return std::string();
}

std::vector<AdapterRecord> listAdapters()
{
    std::vector<AdapterRecord> out;
    struct if_nameindex* names = if_nameindex();
    if (names == nullptr)
        return out;
    for (struct if_nameindex* n = names; n->if_index != 0 && n->if_name != nullptr; ++n)
    {
        AdapterRecord a;
        a.name = n->if_name;
        const std::string base = "/sys/class/net/" + a.name;
        char link[PATH_MAX];
        const ssize_t len = ::readlink((base + "/device/subsystem").c_str(), link, sizeof link - 1);
        if (len > 0)
        {
            link[len] = '\0';
            const std::string target(link);
            a.pci = target.size() >= 4 && target.compare(target.size() - 4, 4, "/pci") == 0;
        }
        struct stat st;
        if (::stat((base + "/wireless").c_str(), &st) == 0 || ::stat((base + "/phy80211").c_str(), &st) == 0)
            a.type = 71;
        std::ifstream address(base + "/address");
        std::string text;
        if (address >> text)
        {
            unsigned v[6];
            if (std::sscanf(text.c_str(), "%x:%x:%x:%x:%x:%x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
            {
                for (int i = 0; i < 6; ++i)
                    a.address[i] = static_cast<uint8_t>(v[i]);
                a.addressLength = 6;
            }
        }
        out.push_back(a);
    }
    if_freenameindex(names);
    return out;
}

void GlobalProvider::findMacAddress()
{
    const std::string mac = chooseMacAddress(listAdapters());
    if (mac.empty())
        return;
    char text[20] = {};
    std::snprintf(text, sizeof text, "%s", mac.c_str());
    setMacAddress(text);
}
