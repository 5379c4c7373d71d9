// The network adapters as the client's identity needs them, in the system's order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AdapterRecord
{
    std::string name;
    bool pci = false; // the adapter sits on the PCI bus
    int type = 0;     // 71: IEEE 802.11 wireless
    uint8_t address[8] = {};
    int addressLength = 0;
};

// The first adapter on the PCI bus or wireless, its first six address bytes as "%02X-%02X-..."; empty when none
// qualifies or the chosen one reports no address.
std::string chooseMacAddress(const std::vector<AdapterRecord>& adapters);
// This machine's adapters; empty when they cannot be read.
std::vector<AdapterRecord> listAdapters();
