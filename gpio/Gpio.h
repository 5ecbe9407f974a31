#ifndef GPIO_GPIO_H
#define GPIO_GPIO_H

#include <string>

// sysfs GPIO access. Every function returns 0 on success or a negative error
// number: the negated errno of the failed call, -EINVAL for a value or text
// that is not accepted, -EEXIST when the pin's node does not exist.

int gpio_export(unsigned int pin);
int gpio_unexport(unsigned int pin);
int gpio_set_direction(unsigned int pin, const std::string& dir);
int gpio_set_value(unsigned int pin, unsigned int value);
int gpio_get_value(unsigned int pin, unsigned int* value);
int gpio_set_edge(unsigned int pin, const std::string& edge);

// Value node kept open by the caller.
int gpio_open(unsigned int pin, int flags);
int gpio_close(int fd);
int gpio_read(int fd, unsigned int* value);
int gpio_write(int fd, unsigned int value);

// Exports the pin, makes it an output and sets its level.
void gpio_out(unsigned int pin, unsigned int value);
// True when the pin, read as an input, is low.
bool sLightCheck(unsigned int pin);

// Waits up to timeoutMs for an edge on an open value node. Returns like
// poll(2): -1 (errno set) on error, 0 on time-out, 1 with *revents set.
// On the device this is a poll for POLLPRI on the sysfs node; on the
// simulated device a change of the value file is reported as POLLPRI.
int gpio_poll_edge(int fd, int timeoutMs, short* revents);

#endif
