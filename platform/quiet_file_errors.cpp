/*
 * Saves the I/O check when built and restores it when destroyed, so guards can nest.
 */
#include "platform/quiet_file_errors.h"

#include "platform/dos.h"

QuietFileErrors::QuietFileErrors() : wasChecking_(vpc::IoCheck()) { vpc::SetIoCheck(false); }
QuietFileErrors::~QuietFileErrors() { vpc::SetIoCheck(wasChecking_); }
