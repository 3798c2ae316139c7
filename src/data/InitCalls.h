#pragma once
// The init calls of the protocol core and the full pack load:
//   c=init/main   the player's whole standing state, on the way into the city
//   c=init/config player cards by id (screens showing players not owned)
//   c=init/data   with hash=props: the whole bag
// Their parsers are MyDatabase::ParseInitMain, ParseInitConfig and
// ParseInitPackData (declared from the protocol table).
#include <string>

namespace initcalls {

// "c=init/main"; touch off at build.
void RInitMainPacket();
// "c=init/config&key=" key "&id=" id (one player id or several joined by ",").
void RInitConfigPacket(const std::string& key, const std::string& id);
// "c=init/data&hash=props&key=" key "&sk=" sk "&sv=" sv; three empty texts
// ask for the whole bag.
void RInitPackData(const std::string& key, const std::string& sk, const std::string& sv);

}  // namespace initcalls
