// Brennik ("Kalvoro"): sets the size of any top-level window on the desktop.
//
// To understand the program, read brennik/Brennik1.h: the form and its handlers are the
// whole of it; this file only starts the application.
#include <exception>
#include <memory>

#include "brennik/Brennik1.h"
#include "brennik/program_classes.h"
#include "components/cli/command_line.h"
#include "components/cli/session_note.h"
#include "components/info/InfoDlg.h"
#include "platform/platform.h"
#include "toolkit/forms/application.h"

int main(int argc, char** argv) {
  if (const auto ended = cli::AnswerCommandLine(
          argc, argv,
          {.command = "brennik",
           .name = "Kalvoro",
           .summary = "liest und setzt die Größe beliebiger Fenster auf dem Bildschirm."})) {
    return *ended;
  }
  try {
    std::unique_ptr<platform::Platform> platform = platform::CreateNativePlatform();
    tk::TApplication app(*platform);
    brennik::RegisterProgramClasses(app);
    app.Initialize();
    app.SetTitle("Kalvoro");
    app.CreateForm<brennik::TForm1>();
    // The main form is on the screen before the Info dialog is read from its layout: the
    // dialog stays hidden until the window menu opens it (it lives to the end), and no
    // message is handled before it exists.
    app.ShowMainFormNow();
    // Told once the form is up: telling the session asks the server what it is.
    cli::TellSession(platform->GetDesktop(), "Kalvoro",
                     "Fenster von X11-Programmen lassen sich auswählen und in der Größe ändern, "
                     "Fenster von Wayland-Programmen nicht.");
    app.CreateForm<info::TInfo>();
    app.Run();
  } catch (const std::exception& e) {
    // The program cannot run at all (no display, no window); the person who started it
    // learns why.
    platform::ReportStartFailure("Kalvoro", e.what());
    return 1;
  }
  return 0;
}
