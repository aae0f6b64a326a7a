namespace mudtruck {}
