#pragma once
// Extra stored values beyond the published properties (DefineProperties). A component's
// DefineProperties declares each value with a reader, a writer and whether there is data to
// write; the form reader and writer each provide a TFiler that runs them.
#include <functional>
#include <string_view>

#include "toolkit/model/stream.h"

namespace tk {

class TReader {
 public:
  virtual ~TReader() = default;
  virtual bool ReadBoolean() = 0;
  virtual std::int64_t ReadInteger() = 0;
  virtual std::string ReadString() = 0;
};

class TWriter {
 public:
  virtual ~TWriter() = default;
  virtual void WriteBoolean(bool v) = 0;
  virtual void WriteInteger(std::int64_t v) = 0;
  virtual void WriteString(std::string_view v) = 0;
};

class TFiler {
 public:
  using ReaderProc = std::function<void(TReader&)>;
  using WriterProc = std::function<void(TWriter&)>;
  using StreamProc = std::function<void(TMemoryStream&)>;

  virtual ~TFiler() = default;
  // A named value written with TWriter calls (such as one Boolean).
  virtual void DefineProperty(std::string_view name, ReaderProc read, WriterProc write,
                              bool has_data) = 0;
  // A named block of bytes: the writer fills the stream, the reader gets exactly the bytes
  // that were written, positioned at the start.
  virtual void DefineBinaryProperty(std::string_view name, StreamProc read, StreamProc write,
                                    bool has_data) = 0;
};

}  // namespace tk
