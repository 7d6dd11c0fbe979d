#ifndef VELTBASE_VELTSTREAMFORMATTER_H
#define VELTBASE_VELTSTREAMFORMATTER_H

// The text formatter behind every Dump, every stream operator and every event's
// description: built-in types, strings and values written as readable text to a
// VELTOutputStream, with configurable printf formats, an indentation margin and shared
// objects (line end, blank, references) that are written like values.
//
// Numbers are written with a full stop as the decimal separator whatever the user's
// locale, so that what one process writes another can read back.
// Not synchronised: a formatter is used by one thread at a time (it is normally built on
// the stack around a stream for one write). The margin level is atomic; format() keeps
// one buffer per thread.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>

#include <atomic>

class VELTOutputStream;
class VELTString;
class VELTValue;

class VELTBASE_EXPORT VELTStreamFormatter {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // A piece of text that is written like a value. The base writes `text` (not owned;
  // null writes nothing); the formatter's own objects override dump().
  class VELTBASE_EXPORT VELTStreamFormatterObject : public VELTReferenceCount {
  public:
    explicit VELTStreamFormatterObject(const char* objectText = nullptr) : text(objectText) {}
    ~VELTStreamFormatterObject() override;
    virtual void dump(VELTStreamFormatter& formatter) const;

    const char* text;  // not owned
  };
  typedef VELTTypedHandle<VELTStreamFormatterObject> VELTStreamFormatterObjectHandle;

  // The indentation: written as four blanks per level.
  class VELTBASE_EXPORT VELTStreamFormatterMargin : public VELTStreamFormatterObject {
  public:
    explicit VELTStreamFormatterMargin(VELTStreamFormatter* owner) : formatter(owner) {}
    ~VELTStreamFormatterMargin() override;
    // One level more or less; atomic.
    void incr() { ++level; }
    void decr() { --level; }
    void dump(VELTStreamFormatter& formatter) const override;

    std::atomic<int> level{0};
    VELTStreamFormatter* formatter;  // the formatter that made it; not owned
  };
  typedef VELTTypedHandle<VELTStreamFormatterMargin> VELTStreamFormatterMarginHandle;

  // Writes to `stream` (not owned); without one every write is dropped.
  explicit VELTStreamFormatter(VELTOutputStream* stream = nullptr);
  // Shares the margin and the objects, copies the stream pointer, formats and buffer.
  VELTStreamFormatter(const VELTStreamFormatter& other);
  VELTStreamFormatter& operator=(const VELTStreamFormatter& other);
  // Flushes the stream when one is installed.
  virtual ~VELTStreamFormatter();

  // Sets the stream (not owned) and returns the previous one.
  VELTOutputStream* installOutputStream(VELTOutputStream* stream);
  VELTOutputStream* getOutputStream() const { return stream; }

  // printf formats of one conversion for the type named; each returns the previous
  // format. The text is not copied: it must outlive its use. setDoubleFormat sets the
  // exponent marker to "E" when the format holds a 'G'.
  const char* setDoubleFormat(const char* format);
  const char* setIntFormat(const char* format);
  const char* setUIntFormat(const char* format);
  const char* setLongFormat(const char* format);
  const char* setULongFormat(const char* format);
  // Back to "%#.15G", "%d", "%u", "%ld", "%lu", with trailing zeros removed.
  void InitializeFormats();
  void SetTrailingZerosRemovalFormat();

  // Reference objects: the number in the long format, or the pointer ("NULL" for null).
  // In this class define() does what refer() does; the HTML formatter makes anchors.
  virtual VELTStreamFormatterObjectHandle define(long id);
  virtual VELTStreamFormatterObjectHandle define(const void* p);
  virtual VELTStreamFormatterObjectHandle refer(long id);
  virtual VELTStreamFormatterObjectHandle refer(const void* p);
  // printf-style text in a buffer of the calling thread: write the returned object before
  // this thread calls format() again.
  virtual VELTStreamFormatterObjectHandle format(const char* fmt, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  // The bytes as they are, bypassing the text rules of derived formatters (no HTML
  // escaping): for objects that write markup.
  void writeRaw(const char* text);
  void writeRaw(const char* data, int n);

  // The text of the last number written (the trailing-zero rule applied to doubles).
  const char* lastNumberText() const { return buffer; }

  // The shared objects of this formatter, written with operator<<.
  VELTStreamFormatterMarginHandle margin;
  VELTStreamFormatterObjectHandle blank;    // " "
  VELTStreamFormatterObjectHandle newline;  // "\n"
  VELTStreamFormatterObjectHandle nothing;  // ""

protected:
  // The writers behind the stream operators; each does nothing without a stream.
  virtual void dump(const VELTValue& value);
  // Nothing for an empty string, else its US-ASCII text (other characters come out as the
  // converter's substitute byte 0x1A).
  virtual void dump(const VELTString& text);
  // object->dump(*this); nothing for null.
  virtual void dump(const VELTStreamFormatterObject* object);
  // "0x" and the whole address in lower-case hex digits; "NULL" for null.
  virtual void dump(const void* p);
  // The characters; nothing for null.
  virtual void dump(const char* text);
  // The double format, then the trailing-zero rule when it is on.
  virtual void dump(double value);
  // In full, as an unsigned decimal.
  virtual void dump(unsigned long long value);
  virtual void dump(unsigned long value);
  virtual void dump(long value);
  virtual void dump(unsigned int value);
  virtual void dump(int value);
  virtual void dump(char c);
  virtual void dump(long long value);

  // Writes `n` bytes to the stream (no-op without one).
  void write(const char* data, int n);
  // Formats one number with a printf format into `buffer` (or a larger scratch when it
  // does not fit) and writes it; the locale's decimal point becomes a full stop, and with
  // `trimZeros` the trailing-zero rule is applied.
  template <class T>
  void writeFormatted(const char* fmt, T value, bool trimZeros = false);
  // An integer with the initial format (decimal, in full, without printf) or with `fmt`.
  template <class T>
  void writeInteger(T value, bool initialFormat, const char* fmt);

  VELTOutputStream* stream;  // not owned
  const char* doubleFormat;
  const char* exponentMarker;
  const char* intFormat;
  const char* uintFormat;
  const char* ulongFormat;
  const char* longFormat;
  int removeTrailingZeros;
  char buffer[128];

private:
  void UpdateFastPaths();
  // Each true while the matching format is the initial one, which is written without
  // printf.
  bool m_defaultDouble = true;
  bool m_defaultInt = true;
  bool m_defaultUInt = true;
  bool m_defaultLong = true;
  bool m_defaultULong = true;

  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, const char*);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, char);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, int);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, unsigned int);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, long);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, unsigned long);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, long long);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, unsigned long long);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, double);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, const void*);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, const VELTString&);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&, const VELTValue&);
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter&,
                                                         const VELTStreamFormatterObject*);
};

// The stream operators: each calls the matching writer and returns the formatter.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const char* text);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, char c);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, int value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned int value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, long value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned long value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, long long value);
// The platform's unsigned 64-bit integer, written in full.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned long long value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, double value);
// "NULL" for a null pointer.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const void* p);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTString& text);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTValue& value);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f,
                                                const VELTStreamFormatter::VELTStreamFormatterObject* object);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(
    VELTStreamFormatter& f, const VELTStreamFormatter::VELTStreamFormatterObjectHandle& object);
VELTBASE_EXPORT VELTStreamFormatter& operator<<(
    VELTStreamFormatter& f, const VELTStreamFormatter::VELTStreamFormatterMarginHandle& margin);

// The same formatter writing a simple HTML page: line ends are "<br>\r\n", blanks
// "&nbsp;", the margin opens and closes "<BLOCKQUOTE>" blocks, references become anchors
// and links. Text is escaped (&, <, > and double quotes), so that what is written shows
// as written and cannot inject markup.
class VELTBASE_EXPORT VELTHTMLStreamFormatter : public VELTStreamFormatter {
public:
  // Writes the page head with `title` and the background colour (null texts are empty).
  VELTHTMLStreamFormatter(VELTOutputStream* stream, const char* title, const char* background);
  // Closes open blocks and writes "</BODY> </HTML>".
  ~VELTHTMLStreamFormatter() override;

  // `<a name="id">id</a>` and `<a href="#id">id</a>`.
  VELTStreamFormatterObjectHandle define(long id) override;
  VELTStreamFormatterObjectHandle define(const void* p) override;
  VELTStreamFormatterObjectHandle refer(long id) override;
  VELTStreamFormatterObjectHandle refer(const void* p) override;

protected:
  void dump(const char* text) override;
  void dump(char c) override;

private:
  VELTStreamFormatterObjectHandle Anchor(const VELTStreamFormatterObjectHandle& id, bool definition);
  void WriteEscaped(const char* text, int n);
};

#endif
