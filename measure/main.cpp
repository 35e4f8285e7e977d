// measure ("Trelquist"): measures distances on the screen in pixels.
//
// To understand the program, read measure/Measure1.h: the form and its state machine are the
// whole of it; this file only starts the application.
#include <exception>
#include <memory>

#include "components/cli/command_line.h"
#include "components/cli/session_note.h"
#include "components/info/InfoDlg.h"
#include "measure/Measure1.h"
#include "measure/program_classes.h"
#include "platform/platform.h"
#include "toolkit/forms/application.h"

int main(int argc, char** argv) {
  if (const auto ended =
          cli::AnswerCommandLine(argc, argv,
                                 {.command = "measure",
                                  .name = "Trelquist",
                                  .summary = "misst Abstände auf dem Bildschirm in Pixeln."})) {
    return *ended;
  }
  try {
    std::unique_ptr<platform::Platform> platform = platform::CreateNativePlatform();
    tk::TApplication app(*platform);
    measure::RegisterProgramClasses(app);
    app.Initialize();
    app.SetTitle("Pellomar");
    app.CreateForm<measure::TForm1>();
    // The main form is on the screen before the Info dialog is read from its layout: the
    // dialog stays hidden until the window menu opens it (it lives to the end), and no
    // message is handled before it exists.
    app.ShowMainFormNow();
    // Told once the form is up: telling the session asks the server what it is.
    cli::TellSession(platform->GetDesktop(), "Trelquist",
                     "gemessen wird nur, wo der Mauszeiger über einem Fenster eines "
                     "X11-Programms steht, nicht über Fenstern von Wayland-Programmen.");
    app.CreateForm<info::TInfo>();
    app.Run();
  } catch (const std::exception& e) {
    // The program cannot run at all (no display, no window); the person who started it
    // learns why.
    platform::ReportStartFailure("Trelquist", e.what());
    return 1;
  }
  return 0;
}
