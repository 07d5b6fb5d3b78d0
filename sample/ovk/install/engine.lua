engine_name = "Vantgard Sample Campaign"
engine_mode = 3
