#ifndef UPDATEMANAGER_PACKAGETREE_H
#define UPDATEMANAGER_PACKAGETREE_H

#include <string>

// Judges the folder that tar has unpacked a package into, as it is on disk
// (no link followed): true when everything in it may be installed. Refused:
// anything but regular files, directories and symbolic links (device nodes,
// FIFOs, sockets); a set-user-ID bit; a set-group-ID bit, except on a
// directory whose parent folder has it too (Linux passes it on to every new
// directory); a symbolic link with an empty or absolute target, one that
// leads out of the folder from its own place (through the folder's other
// links), or that loops; a file with more hard links than it has names in
// the folder (it shares its contents with something outside).
// On refusal, `reason` names the entry and the rule.
bool unpackedPackageIsSafe(const std::string& folder, std::string& reason);

#endif
