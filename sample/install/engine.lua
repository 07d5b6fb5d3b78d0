engine_name = "Vantgard Sample"
engine_mode = 0
