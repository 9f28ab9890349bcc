# workbench targets
