# The fuzz targets: one per kind of outside input. Each is fuzz/<name>.cpp with its seed
# corpus in fuzz/corpus/<name>/. Included by fuzz/CMakeLists.txt (the clang build that makes
# them) and by the game's own build (which runs each for a short while as a test).
set(HILLVEX_FUZZ_TARGETS
  fuzz_store
  fuzz_pose_record
  fuzz_input_record
  fuzz_level
  fuzz_cars
  fuzz_atlas
  fuzz_sounds
  fuzz_localization
  fuzz_service_state
  fuzz_config
  fuzz_timeline
  fuzz_command_line
)
