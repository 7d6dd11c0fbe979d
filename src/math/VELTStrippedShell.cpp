#include <VELTBase/VELTStrippedShell.h>

// The base destructor frees what the shell owns.
VELTStrippedShell::~VELTStrippedShell() = default;
