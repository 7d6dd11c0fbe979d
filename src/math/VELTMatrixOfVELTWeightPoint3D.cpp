/*
 * Out-of-line default destructor for the weighted 3D point matrix.
 */
#include <VELTBase/VELTMatrixOfVELTWeightPoint3D.h>

VELTMatrixOfVELTWeightPoint3D::~VELTMatrixOfVELTWeightPoint3D() = default;
