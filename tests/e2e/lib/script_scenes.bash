# The scene each shipped script starts from when it is not the title, where the game starts
# (sourced by the scripts that play every one of them).
declare -A script_scene=(
  [chop_and_mince]=ChopAndMince [kitchen_step]=KitchenStep [pan_step]=PanStep [pan_step_too_soon]=PanStep
  [stir_step]=StirStep [stove_step]=StoveStep [stove_step_burnt]=StoveStep [story]=TinolaStory
)
