#include "system_parameters.h"

TSystemParameters SystemParameters;
