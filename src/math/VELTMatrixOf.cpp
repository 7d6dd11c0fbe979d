/*
 * Out-of-line default destructors for the double and VELTPoint3D matrices.
 */
#include <VELTBase/VELTMatrixOfVELTPoint3D.h>
#include <VELTBase/VELTMatrixOfdouble.h>

VELTMatrixOfdouble::~VELTMatrixOfdouble() = default;

VELTMatrixOfVELTPoint3D::~VELTMatrixOfVELTPoint3D() = default;
