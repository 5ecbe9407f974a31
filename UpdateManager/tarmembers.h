#ifndef UPDATEMANAGER_TARMEMBERS_H
#define UPDATEMANAGER_TARMEMBERS_H

#include <string>

// Reads the member headers of a gzip-compressed tar archive (ustar, GNU long
// names and links, pax path and linkpath records) and tells whether unpacking
// it into an empty directory would keep every write inside that directory:
// no absolute name, no ".." component, symbolic links relative and resolving
// inside (also through links met earlier in the archive), hard links naming
// something inside, and only regular files, directories and links.
// On refusal, `reason` names the member and the rule.
bool tarMembersStayInside(const std::string& archivePath, std::string& reason);

#endif
