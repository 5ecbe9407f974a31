#ifndef SERIAL_JOBHEADER_H
#define SERIAL_JOBHEADER_H

#include "UI/header.h"

#include <string>

// True for a header-prefixed job file: the file name's last suffix (after its
// last dot, trimmed of white space) is "gx" or "hbxpak", compared
// case-sensitively. The job-file check of the print page decides by the same
// suffix.
bool isHeaderPrefixedJobFile(const std::string& path);

#endif
