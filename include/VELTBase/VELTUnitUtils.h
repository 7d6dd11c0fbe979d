#ifndef VELTBASE_VELTUNITUTILS_H
#define VELTBASE_VELTUNITUTILS_H

// Display names of length, mass, temperature and time units and of unit systems, for
// messages and user interfaces ("Millimeter", "Kelvin", "Not Applicable").
//
// All static and constant; safe from any thread. Each name is also a public constant:
// a NUL-terminated UTF-16 text in static storage.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTUnit.h>

class VELTString;

class VELTBASE_EXPORT VELTUnitUtils {
public:
  VELTUnitUtils() = delete;

  // The display name, Success. Values outside the enumeration leave `name` untouched and
  // give ErrorEncountered.
  static VELTResult VELTUnit_To_String(const VELTUnit& unit, VELTString& name);
  static VELTResult VELTMassUnit_To_String(const VELTMassUnit& unit, VELTString& name);
  static VELTResult VELTTemperatureUnit_To_String(const VELTTemperatureUnit& unit, VELTString& name);
  static VELTResult VELTTimeUnit_To_String(const VELTTimeUnit& unit, VELTString& name);
  static VELTResult VELTUnitSystem_To_String(const VELTUnitSystem& system, VELTString& name);

  // Length units.
  static const unsigned short* const VELTUNIT_Unknown;         // "Unknown"
  static const unsigned short* const VELTUNIT_ModelUnit;       // "Model specific unit"
  static const unsigned short* const VELTUNIT_Nanometer;       // "Nanometer"
  static const unsigned short* const VELTUNIT_Micrometer;      // "Micrometer"
  static const unsigned short* const VELTUNIT_Millimeter;      // "Millimeter"
  static const unsigned short* const VELTUNIT_Centimeter;      // "Centimeter"
  static const unsigned short* const VELTUNIT_Decimeter;       // "Decimeter"
  static const unsigned short* const VELTUNIT_Meter;           // "Meter"
  static const unsigned short* const VELTUNIT_Inch;            // "Inch"
  static const unsigned short* const VELTUNIT_Foot;            // "Foot"
  static const unsigned short* const VELTUNIT_Mile;            // "Mile"
  static const unsigned short* const VELTUNIT_Km;              // "Kilometer"
  static const unsigned short* const VELTUNIT_Milliinch;       // "Milliinch"
  static const unsigned short* const VELTUNIT_Microinch;       // "Microinch"

  // Mass units.
  static const unsigned short* const VELTMASSUnit_Unknown;     // "Unknown"
  static const unsigned short* const VELTMASSUnit_ModelUnit;   // "Model specific unit"
  static const unsigned short* const VELTMASSUnit_Milligram;   // "Milligram"
  static const unsigned short* const VELTMASSUnit_Centigram;   // "Centigram"
  static const unsigned short* const VELTMASSUnit_Decigram;    // "Decigram"
  static const unsigned short* const VELTMASSUnit_Gram;        // "Gram"
  static const unsigned short* const VELTMASSUnit_Kilogram;    // "Kilogram"
  static const unsigned short* const VELTMASSUnit_PoundMass;   // "PoundMass"
  static const unsigned short* const VELTMASSUnit_Tonne;       // "Tonne"
  static const unsigned short* const VELTMASSUnit_Slug;        // "Slug"
  static const unsigned short* const VELTMASSUnit_lbfsec2_in;  // "lbf*sec2/in"

  // Temperature units.
  static const unsigned short* const VELTTEMPUnit_Unknown;     // "Unknown"
  static const unsigned short* const VELTTEMPUnit_ModelUnit;   // "Model specific unit"
  static const unsigned short* const VELTTEMPUnit_Fahrenheit;  // "Fahrenheit"
  static const unsigned short* const VELTTEMPUnit_Celsius;     // "Celsius"
  static const unsigned short* const VELTTEMPUnit_Kelvin;      // "Kelvin"

  // Time units.
  static const unsigned short* const VELTTIMEUnit_Unknown;      // "Unknown"
  static const unsigned short* const VELTTIMEUnit_ModelUnit;    // "Model specific unit"
  static const unsigned short* const VELTTIMEUnit_Nanosecond;   // "Nanosecond"
  static const unsigned short* const VELTTIMEUnit_Microsecond;  // "Microsecond"
  static const unsigned short* const VELTTIMEUnit_Millisecond;  // "Millisecond"
  static const unsigned short* const VELTTIMEUnit_Second;       // "Second"
  static const unsigned short* const VELTTIMEUnit_Minute;       // "Minute"
  static const unsigned short* const VELTTIMEUnit_Hour;         // "Hour"
  static const unsigned short* const VELTTIMEUnit_Day;          // "Day"

  // Unit systems.
  static const unsigned short* const VELTUNITSystem_UNINITIALIZED;   // "UNINITIALIZED"
  static const unsigned short* const VELTUNITSystem_MKS;             // "MKS"
  static const unsigned short* const VELTUNITSystem_CGS;             // "CGS"
  static const unsigned short* const VELTUNITSystem_FPS;             // "FPS"
  static const unsigned short* const VELTUNITSystem_IPS;             // "IPS"
  static const unsigned short* const VELTUNITSystem_MMKS;            // "MMKS"
  static const unsigned short* const VELTUNITSystem_MMNS;            // "MMNS"
  static const unsigned short* const VELTUNITSystem_IPSCreo;         // "IPSCreo"
  static const unsigned short* const VELTUNITSystem_SI;              // "SI"
  static const unsigned short* const VELTUNITSystem_NOT_APPLICABLE;  // "Not Applicable"
  static const unsigned short* const VELTUNITSystem_CUSTOM;          // "Custom"
};

#endif
