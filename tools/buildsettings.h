#ifndef TOOLS_BUILDSETTINGS_H
#define TOOLS_BUILDSETTINGS_H

// Values that identify the maker, the machine and outside endpoints. They are
// build settings: CMake passes the configured values (see the cache variables
// of the same names); the defaults here are placeholders only.

// The maker's 16-bit vendor id and the machine's 16-bit product id, each as
// four hexadecimal digits.
#ifndef MACHINE_VID
#define MACHINE_VID "0000"
#endif
#ifndef MACHINE_PID
#define MACHINE_PID "0000"
#endif

// Host names of the update service: two production endpoints and the test one.
#ifndef UPDATE_HOST_1
#define UPDATE_HOST_1 "update1.example.invalid"
#endif
#ifndef UPDATE_HOST_2
#define UPDATE_HOST_2 "update2.example.invalid"
#endif
#ifndef UPDATE_TEST_HOST
#define UPDATE_TEST_HOST "update-test.example.invalid"
#endif

#endif
