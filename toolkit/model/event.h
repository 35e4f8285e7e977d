#pragma once
// Events are slots: a callable plus the name of the handler it was bound to, so that a form
// read from its stream can be written back with the same bindings.
#include <functional>
#include <string>
#include <utility>

namespace tk {

class TObject {
 public:
  virtual ~TObject() = default;
};

template <typename... Args>
class TEvent {
 public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(Function fn, std::string handler_name = {})  // NOLINT: slots are assigned from lambdas
      : fn_(std::move(fn)), handler_name_(std::move(handler_name)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // Calls the handler when one is assigned; an unassigned slot does nothing.
  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }
  const std::string& HandlerName() const { return handler_name_; }
  const Function& Fn() const { return fn_; }

 private:
  Function fn_;
  std::string handler_name_;
};

}  // namespace tk
