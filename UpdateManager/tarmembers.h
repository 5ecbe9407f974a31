#ifndef UPDATEMANAGER_TARMEMBERS_H
#define UPDATEMANAGER_TARMEMBERS_H

#include <map>
#include <string>

// Reads the member headers of a gzip-compressed tar archive (ustar, GNU long
// names and links, pax path, linkpath and size records as tar reads them; GNU
// sparse records, pax records holding a NUL byte, and number fields that GNU
// tar reads in another way than the plain octal or base-256 refused) and
// tells whether unpacking
// it into an empty directory would keep every write inside that directory:
// every header's checksum right, no pax global header, no absolute name, no
// ".." or inner "." component, each member judged where it lands through the
// links the archive made before it, none in the place of such a link nor,
// unless a directory itself, in the place of a directory it made,
// symbolic links relative and resolving inside from their own place (again
// once the whole archive is read), hard links naming something inside (a
// hard link to a symbolic link judged as that link from the hard link's
// place), and only regular files, directories and links.
// On refusal, `reason` names the member and the rule. This is a quick first
// refusal before anything is unpacked; what tar then actually writes is
// judged by unpackedPackageIsSafe (packagetree.h).
bool tarMembersStayInside(const std::string& archivePath, std::string& reason);

// True when every symbolic link of a tree (its path in the top directory ->
// its target) has a relative target that resolves inside the top directory
// from the link's own folder, through the other links; absolute or empty
// targets and loops never do. On refusal, `reason` names the first link.
bool symbolicLinksStayInside(const std::map<std::string, std::string>& links, std::string& reason);

#endif
