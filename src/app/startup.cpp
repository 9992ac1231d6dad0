#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/application.h"
#include "scorefile/load_score_file.h"

namespace vellora {

void Set_Start_Tools(Application& app) {
  ToolState& tool = app.tool;
  tool = ToolState{};
  tool.Tool_State = 1;
  tool.Duration_Code = 10;
  tool.Tool2_Key = "Crot";
  tool.Edit_Mode = EditMode::ModeNone;
  tool.Current_Part = 0;
  tool.Highlight_Colour = 10;
  tool.Quantise = 8;
  app.MDIForm1.Toolbar1.release_all();
  app.MDIForm1.Toolbar2.set_down(3, true);
}

void MDIForm_Load(Application& app) {
  Set_Start_Tools(app);
  app.reg.Score_Changed = false;
  app.reg.Braille_Changed = false;
  app.Form1.set_caption("Notation - Untitled");
  app.Form2.set_caption("Braille - Untitled");
  app.Form1.show();
  app.Form2.hide();
  // A score file named on the command line is opened last.
  std::string command_line = app.MDIForm1.Command_Line;
  std::transform(command_line.begin(), command_line.end(), command_line.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (command_line.find(".VEL") != std::string::npos) Load_Score_File(app);
}

}  // namespace vellora
