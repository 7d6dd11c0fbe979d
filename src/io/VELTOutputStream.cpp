/*
 * Sends a single character through a one-byte write.
 */
#include <VELTBase/VELTOutputStream.h>

VELTOutputStream::~VELTOutputStream() = default;

void VELTOutputStream::writeChar(char c) { write(&c, 1); }
