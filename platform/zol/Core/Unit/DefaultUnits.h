#pragma once
// Host side: the quantities and units this layer offers out of the box.

namespace zol::unit {

// Registers every default quantity with its unit (symbol and factor to SI),
// among them the SI units of the measure presentations and the degree. Safe
// to call again and from several threads: what is there already stays.
// The model library never calls this; hosts and tests do.
void registerDefaultUnits();

}  // namespace zol::unit
