#pragma once

namespace vellora {

class Application;

// The start-up of the program, run when the main frame loads.
void MDIForm_Load(Application& app);

// Gives the current tool its starting values: the crotchet note tool, no edit action.
void Set_Start_Tools(Application& app);

}  // namespace vellora
