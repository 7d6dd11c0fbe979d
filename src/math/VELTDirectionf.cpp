/*
 * Normalizes the coordinates in place through a VELTVectorf.
 */
#include <VELTBase/VELTDirectionf.h>

VELTDirectionf& VELTDirectionf::Normalize() {
  VELTVectorf v(m_x, m_y, m_z);
  v.Normalize();
  v.GetCoord(m_x, m_y, m_z);
  return *this;
}
