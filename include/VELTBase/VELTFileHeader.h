#ifndef VELTBASE_VELTFILEHEADER_H
#define VELTBASE_VELTFILEHEADER_H

// The key/value description of a model file (author, organisation, units,
// configurations ...): one two-column table (key, value) per model, one model selected.
// Not synchronised: one header is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTTable.h>
#include <VELTBase/VELTValue.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTFileHeader {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The standard keys.
  static const VELTString MODIFICATION_DATE;     // "Modification Date"
  static const VELTString FILE_NAME;             // "File Name"
  static const VELTString AUTHOR;                // "Author"
  static const VELTString ORGANIZATION;          // "Organization"
  static const VELTString SOURCE_SYSTEM;         // "Source System"
  static const VELTString VERSION;               // "Version"
  static const VELTString UNITS;                 // "Units"
  static const VELTString COMMENT;               // "Comment"
  static const VELTString TOLERANCE;             // "Tolerance"
  static const VELTString DOCUMENT_TYPE;         // "Document Type"
  static const VELTString CONFIGURATIONS_COUNT;  // "Configurations Count"
  static const VELTString ACTIVE_CONFIGURATION;  // "Active Configuration"
  static const VELTString CONFIGURATION;         // "Configuration"
  static const VELTString FORMAT_TYPE;           // "Format Type"
  static const VELTString DOCUMENT_NAME_ID;      // "Document NameID"

  // One empty model, selected.
  VELTFileHeader();
  // A copy shares the other's tables until either side changes one (VELTTable rules).
  VELTFileHeader(const VELTFileHeader& other);
  VELTFileHeader& operator=(const VELTFileHeader& other);
  // Not virtual: a header is not deleted through a base pointer.
  ~VELTFileHeader();

  virtual int GetModelsCount() const;
  // Invalid Argument for i < 0; grows the model list to i + 1 models when needed, then
  // selects model i.
  virtual VELTResult SelectModel(int i);

  // The row at position `row` of the selected model; a section title gives an empty key.
  // Failure (outputs untouched) when there is no such row.
  [[nodiscard]] virtual VELTResult Get(int row, VELTString& key, VELTValue& value) const;
  // The value stored under `key` in the selected model, as text or as a value; Failure
  // (output untouched) when the key is absent.
  [[nodiscard]] virtual VELTResult Get(const VELTString& key, VELTString& value) const;
  [[nodiscard]] virtual VELTResult Get(const VELTString& key, VELTValue& value) const;
  // Stores (key, value) in the selected model: a new key appends a row, an existing key
  // has its row replaced. Section titles are not keyed, so no key replaces a title.
  virtual VELTResult Set(const VELTString& key, const VELTString& value);
  virtual VELTResult Set(const VELTString& key, const VELTValue& value);
  // Appends a section title: a row with an empty key and the title as value. Every title
  // is kept, in order.
  virtual VELTResult AddSection(const VELTString& title);
  // Rows of the selected model.
  virtual int GetCount() const;
  // Sets "Configuration0", "Configuration1", ... to the names; always Success.
  virtual VELTResult SetConfigs(VELTDynamicArray<VELTString> names);

  // Each row of the selected model: the key (ASCII, '*' for other characters) padded to
  // 24 characters, " : ", the value's text and a line end; a section title alone.
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out,
                                                         const VELTFileHeader& header);

private:
  // Invalid Argument for n < 0; grows or shrinks the list to n models, keeping the
  // selection index.
  VELTResult ResizeModels(int n);
  // The selected model's table, or null when the selection is out of range.
  VELTTable* Selected();
  const VELTTable* Selected() const;

  int m_selected;
  VELTDynamicArray<VELTTable> m_models;
};

VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out,
                                                const VELTFileHeader& header);

#endif
