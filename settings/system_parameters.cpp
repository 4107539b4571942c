/*
 * Holds the one settings object the program shares; its directory starts empty.
 */
#include "settings/system_parameters.h"

TSystemParameters SystemParameters;
