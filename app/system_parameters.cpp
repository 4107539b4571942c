/*
 * Defines the one global SystemParameters object, which lives until the program exits.
 */
#include "app/system_parameters.h"

TSystemParameters SystemParameters;
