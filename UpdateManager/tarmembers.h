#ifndef UPDATEMANAGER_TARMEMBERS_H
#define UPDATEMANAGER_TARMEMBERS_H

#include <string>

// Reads the member headers of a gzip-compressed tar archive (ustar, GNU long
// names and links, pax path, linkpath and size records as tar reads them; GNU
// sparse records refused) and tells whether unpacking
// it into an empty directory would keep every write inside that directory:
// every header's checksum right, no pax global header, no absolute name, no
// ".." or inner "." component, each member judged where it lands through the
// links the archive made before it, none in the place of such a link nor,
// unless a directory itself, in the place of a directory it made,
// symbolic links relative and resolving inside from their own place (again
// once the whole archive is read), hard links naming something inside (a
// hard link to a symbolic link judged as that link from the hard link's
// place), and only regular files, directories and links.
// On refusal, `reason` names the member and the rule.
bool tarMembersStayInside(const std::string& archivePath, std::string& reason);

#endif
