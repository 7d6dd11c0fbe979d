/*
 * Pairs a file handle with a buffer manager. A copy takes both, and its reference-count base, from
 * the source.
 */
#include <VELTBase/VELTBuffer.h>

VELTBuffer::VELTBuffer(const VELTFileHandle& file) : m_file(file) {}

VELTBuffer::VELTBuffer(const VELTBuffer& other)
    : VELTReferenceCount(other), m_file(other.m_file), m_bufferManager(other.m_bufferManager) {}

VELTBuffer::~VELTBuffer() = default;
